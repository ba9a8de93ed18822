#pragma once

#include <QByteArray>
#include <QIODevice>

// A sequential device that delivers `bytes` up to `failAfter` and then fails every read, as a disk that breaks
// halfway through a file or a network share that went away would. Writing always fails.
class FailingDevice : public QIODevice {
public:
    FailingDevice(QByteArray bytes, qint64 failAfter);

    bool isSequential() const override { return true; }

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 maxSize) override;

private:
    QByteArray m_bytes;
    qint64 m_failAfter;
    qint64 m_pos = 0;
};
