/*
 * Serves reads from a byte array, keeping its own position, and reports an error once the limit is
 * reached.
 */
#include "FailingDevice.h"

#include <algorithm>
#include <cstring>
#include <utility>

// The limit is capped at the size, so readData cannot copy past the end; a larger failAfter makes
// the error follow the last byte.
FailingDevice::FailingDevice(QByteArray bytes, qint64 failAfter)
    : m_bytes(std::move(bytes)), m_failAfter(std::min(failAfter, static_cast<qint64>(m_bytes.size()))) {}

qint64 FailingDevice::readData(char* data, qint64 maxSize) {
    if (m_pos >= m_failAfter) {
        setErrorString(QStringLiteral("simulated read error"));
        return -1;
    }
    // With a limit of 4, reads of 3 bytes give 3, then 1, then -1.
    const qint64 count = std::min(maxSize, m_failAfter - m_pos);
    std::memcpy(data, m_bytes.constData() + m_pos, static_cast<std::size_t>(count));
    m_pos += count;
    return count;
}

qint64 FailingDevice::writeData(const char* /*data*/, qint64 /*maxSize*/) {
    return -1;
}
