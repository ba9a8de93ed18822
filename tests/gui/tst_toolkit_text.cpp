/*
 * Pins the toolkit's conversions between Windows-1252 bytes and QString and the reading side of
 * CFile. A test with a matching _data function runs once per row and fetches the columns by name,
 * so names and types must agree in both functions. The file tests read in chunks until Read
 * returns zero, then ask HasError whether that zero meant the end of the data or a failure. They
 * do so on a real file, a failing device and a healthy buffer.
 */
#include <array>
#include <memory>
#include <string>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "FailingDevice.h"
#include "toolkit/CFile.h"
#include "toolkit/Windows1252.h"
#include "tst_toolkit.h"

void TestToolkit::windows1252RoundTripsEveryByte() {
    std::string all;
    for (int byte = 0; byte < 256; ++byte) {
        // The count constructor also gives byte 0 a string of length one; a C string would end
        // there.
        const std::string one(1, static_cast<char>(byte));
        const QString text = FromWindows1252(one);
        QVERIFY2(text.size() == 1, qPrintable(QString::number(byte, 16)));
        // A byte the encoder could not map back would come out as '?', which differs from every
        // byte except 0x3F.
        QVERIFY2(ToWindows1252(text, '?') == one, qPrintable(QString::number(byte, 16)));
        all += one;
    }
    QCOMPARE(ToWindows1252(FromWindows1252(all), '?'), all);
}

void TestToolkit::windows1252Characters_data() {
    QTest::addColumn<int>("byte");
    QTest::addColumn<int>("unicode");
    QTest::newRow("ASCII letter") << 0x41 << 0x41;
    QTest::newRow("euro sign opens the 0x80 row") << 0x80 << 0x20AC;
    // Windows-1252 assigns no character here, so the byte becomes the control character of the
    // same number; without that the round trip over all 256 bytes would fail.
    QTest::newRow("undefined 0x81 keeps its number") << 0x81 << 0x81;
    QTest::newRow("undefined 0x9D keeps its number") << 0x9D << 0x9D;
    QTest::newRow("low double quote") << 0x84 << 0x201E;
    QTest::newRow("left double quote") << 0x93 << 0x201C;
    QTest::newRow("Y with diaeresis ends the 0x80 row") << 0x9F << 0x0178;
    QTest::newRow("no-break space") << 0xA0 << 0xA0;
    QTest::newRow("A umlaut") << 0xC4 << 0xC4;
    QTest::newRow("sharp s") << 0xDF << 0xDF;
    QTest::newRow("y diaeresis") << 0xFF << 0xFF;
}

void TestToolkit::windows1252Characters() {
    QFETCH(int, byte);
    QFETCH(int, unicode);
    const std::string bytes(1, static_cast<char>(byte));
    QCOMPARE(FromWindows1252(bytes), QString(QChar(static_cast<char16_t>(unicode))));
    QCOMPARE(ToWindows1252(QString(QChar(static_cast<char16_t>(unicode))), '?'), bytes);
}

void TestToolkit::windows1252Unmappable_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<char>("unmappable");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("Greek letter") << QStringLiteral("a\u03B1b") << '?' << QByteArray("a?b");
    QTest::newRow("CJK ideographs") << QStringLiteral("\u65E5\u672C") << '?' << QByteArray("??");
    QTest::newRow("emoji outside the BMP is one character")
        << QStringLiteral("a\U0001F600b") << '?' << QByteArray("a?b");
    QTest::newRow("lone surrogate") << QString(QChar(0xD800)) << '?' << QByteArray("?");
    QTest::newRow("caller's replacement byte") << QStringLiteral("\u0100x") << '_' << QByteArray("_x");
    // Byte 0x80 belongs to the euro sign, so U+0080 has no byte left, unlike U+0081.
    QTest::newRow("C1 control without a Windows-1252 byte") << QString(QChar(0x80)) << '?' << QByteArray("?");
}

void TestToolkit::windows1252Unmappable() {
    QFETCH(QString, text);
    QFETCH(char, unmappable);
    QFETCH(QByteArray, bytes);
    QCOMPARE(ToWindows1252(text, unmappable), bytes.toStdString());
}

void TestToolkit::fileReadsChunksToTheEnd() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("text.bin"));
    QByteArray content(250, '\0');
    for (int i = 0; i < content.size(); ++i) {
        content[i] = static_cast<char>(i);
    }
    {
        // The inner scope closes the file and flushes its buffered bytes before CFile opens the
        // same path.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(content), content.size());
    }
    CFile file;
    QString error;
    QVERIFY(file.Open(path, CFile::modeRead, &error));
    QVERIFY(error.isEmpty());
    std::array<char, 100> buffer{};
    QByteArray read;
    QList<std::size_t> chunks;
    for (std::size_t got = 0; (got = file.Read(buffer.data(), buffer.size())) > 0;) {
        chunks.append(got);
        // Just the first "got" bytes are new: in the last chunk of 50 the rest of the buffer still
        // holds the chunk before.
        read.append(buffer.data(), static_cast<qsizetype>(got));
    }
    QCOMPARE(chunks, (QList<std::size_t>{100, 100, 50}));
    QCOMPARE(read, content);
    QVERIFY(!file.HasError());
    QCOMPARE(file.Read(buffer.data(), buffer.size()), std::size_t{0}); // stays at the end
}

void TestToolkit::fileOpenFails_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("missing file") << QStringLiteral("fehlt.txt");
    QTest::newRow("folder") << QStringLiteral(".");
}

void TestToolkit::fileOpenFails() {
    QFETCH(QString, name);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    CFile file;
    QString error;
    QVERIFY(!file.Open(QDir(folder.path()).filePath(name), CFile::modeRead, &error));
    QVERIFY(!error.isEmpty());
    QCOMPARE(file.ErrorString(), error);
    QVERIFY(file.HasError());
    QVERIFY(!file.IsOpen());
    std::array<char, 10> buffer{};
    QCOMPARE(file.Read(buffer.data(), buffer.size()), std::size_t{0});
}

void TestToolkit::fileReportsFailingDevice() {
    auto device = std::make_unique<FailingDevice>(QByteArray(150, 'x'), 150);
    // Without Unbuffered, QIODevice would read ahead into its own buffer, and the failure would no
    // longer come up in step with CFile's reads.
    QVERIFY(device->open(QIODevice::ReadOnly | QIODevice::Unbuffered));
    CFile file(std::move(device));
    std::array<char, 100> buffer{};
    QCOMPARE(file.Read(buffer.data(), buffer.size()), std::size_t{100});
    QCOMPARE(file.Read(buffer.data(), buffer.size()), std::size_t{50});
    QVERIFY(!file.HasError());
    QCOMPARE(file.Read(buffer.data(), buffer.size()), std::size_t{0});
    QVERIFY(file.HasError()); // a failed read is not the end of the file
    // The reason is the program's own German text, not the device's (which follows the system language).
    QVERIFY2(file.ErrorString().contains(QStringLiteral("Lesen")), qPrintable(file.ErrorString()));

    // The same bytes from a healthy device end without an error.
    auto healthy = std::make_unique<QBuffer>();
    // The buffer is handed over unopened, unlike the failing device, so CFile has to open it;
    // QBuffer ignores setData once it is open.
    healthy->setData(QByteArray(150, 'x'));
    CFile whole(std::move(healthy));
    QCOMPARE(whole.Read(buffer.data(), buffer.size()), std::size_t{100});
    QCOMPARE(whole.Read(buffer.data(), buffer.size()), std::size_t{50});
    QCOMPARE(whole.Read(buffer.data(), buffer.size()), std::size_t{0});
    QVERIFY(!whole.HasError());
}
