// SPDX-License-Identifier: Apache-2.0
// The settings files: a pipe, a device or a folder where a settings file
// belongs reads as absent at once and is never written into; regular files
// work as before.
#include <gtest/gtest.h>

#include <QFile>

#include "framework/Settings.h"
#include "tests/framework/SettingsBlocker.h"

namespace {

// Each call runs through WithoutWaiting and hands back its result as text. Reads must give the
// caller's default, writes must report 0, and the thing placed at the path must still be there
// afterwards.
TEST_P(SettingsBlockerTest, AnApplicationsSettingsFileReadsAsAbsentAndIsNotWritten)
{
    std::string strPath = Place("Local AppWizard-Generated Applications/Tessery.ini");
    EXPECT_EQ(WithoutWaiting([] { return AfxReadProfileString(kKey, "Tessery", "Recent File List", "File1", "无").str(); }),
              "无");
    EXPECT_EQ(WithoutWaiting([] { return std::to_string(AfxReadProfileInt(kKey, "Tessery", "Settings", "Count", 7)); }),
              "7");
    EXPECT_EQ(WithoutWaiting([] {
                  return std::to_string(AfxWriteProfileString(kKey, "Tessery", "Recent File List", "File1", "/a.mp4"));
              }),
              "0");
    EXPECT_EQ(WithoutWaiting([] { return std::to_string(AfxWriteProfileInt(kKey, "Tessery", "Settings", "Count", 1)); }),
              "0");
    EXPECT_TRUE(StillThere(strPath));
}

TEST_P(SettingsBlockerTest, TheDesktopValuesFileReadsAsAbsentAndIsNotWritten)
{
    std::string strPath = Place("Tessery-desktop.ini");
    std::string strOpen = WithoutWaiting([] {
        HKEY hKey = nullptr;
        LSTATUS n = RegOpenKeyEx(HKEY_CURRENT_USER, kDesktop, 0, KEY_QUERY_VALUE, &hKey);
        // Only a successful open yields a key that has to be closed.
        if (n == ERROR_SUCCESS) RegCloseKey(hKey);
        return std::to_string(n);
    });
    EXPECT_EQ(strOpen, std::to_string(ERROR_FILE_NOT_FOUND));
    EXPECT_EQ(WithoutWaiting([] {
                  CString str;
                  return std::to_string(AfxReadDesktopValue(kDesktop, "DragfullWindows", str));
              }),
              "0");
    EXPECT_EQ(WithoutWaiting([] { return std::to_string(AfxWriteDesktopValue(kDesktop, "DragfullWindows", "1")); }),
              "0");
    EXPECT_TRUE(StillThere(strPath));
}

TEST_P(SettingsBlockerTest, ALockFileInTheWayStopsWritingNotReading)
{
    // Written before the lock path is blocked, so that there is a stored value to read later.
    ASSERT_TRUE(AfxWriteDesktopValue(kDesktop, "DragfullWindows", "1"));
    Place("Tessery-desktop.ini.lock");
    // The write fails because the lock can't be taken, and the old value has to survive it.
    EXPECT_EQ(WithoutWaiting([] { return std::to_string(AfxWriteDesktopValue(kDesktop, "DragfullWindows", "0")); }),
              "0");
    EXPECT_EQ(WithoutWaiting([] {
                  CString str;
                  // A failed read shows up as its own text, so it can't be mistaken for an empty
                  // value.
                  return AfxReadDesktopValue(kDesktop, "DragfullWindows", str) ? str.str() : std::string("(none)");
              }),
              "1");
}

INSTANTIATE_TEST_SUITE_P(InTheWay, SettingsBlockerTest, SETTINGS_BLOCKERS);

TEST(Settings, RegularFilesAreReadAndWrittenAsBefore)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Sends the settings below the temporary folder. The call with nullptr at the end takes this
    // back before the QTemporaryDir goes out of scope and deletes the folder.
    AfxSetSettingsFolder(dir.path().toUtf8().constData());
    EXPECT_EQ(AfxReadProfileString(kKey, "Tessery", "S", "E", "默认").str(), "默认");   // missing: the default
    ASSERT_TRUE(AfxWriteProfileString(kKey, "Tessery", "S", "E", "值"));
    ASSERT_TRUE(AfxWriteProfileInt(kKey, "Tessery", "S", "N", 42));
    EXPECT_EQ(AfxReadProfileString(kKey, "Tessery", "S", "E", "").str(), "值");
    EXPECT_EQ(AfxReadProfileInt(kKey, "Tessery", "S", "N", 0), 42);
    ASSERT_TRUE(AfxWriteDesktopValue(kDesktop, "DragfullWindows", "1"));
    CString str;
    ASSERT_TRUE(AfxReadDesktopValue(kDesktop, "DragfullWindows", str));
    EXPECT_EQ(str.str(), "1");
    // A symbolic link to a regular file is a regular file.
    QString strLinked = dir.filePath("linked.ini");
    // The file moves aside and a link takes its old name, so the next read has to go through the
    // link to find the value.
    ASSERT_EQ(rename((dir.path() + "/Tessery-desktop.ini").toUtf8().constData(), strLinked.toUtf8().constData()), 0);
    ASSERT_EQ(symlink(strLinked.toUtf8().constData(), (dir.path() + "/Tessery-desktop.ini").toUtf8().constData()), 0);
    EXPECT_TRUE(AfxReadDesktopValue(kDesktop, "DragfullWindows", str));
    AfxSetSettingsFolder(nullptr);
}

TEST(Settings, AValueComesBackAsTheSameBytesUtf8OrNot)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    AfxSetSettingsFolder(dir.path().toUtf8().constData());
    // These bytes are not valid UTF-8: b2 can only continue a character, yet here it follows a
    // slash. Converting the path to text and back would lose them, so they must be stored in a
    // form that keeps each byte.
    const std::string strGbk = "/tmp/\xb2\xe2\xca\xd4.mp4";   // 测试 in GBK
    ASSERT_TRUE(AfxWriteProfileString(kKey, "Tessery", "Recent File List", "File1", strGbk.c_str()));
    ASSERT_TRUE(AfxWriteProfileString(kKey, "Tessery", "Recent File List", "File2", "/tmp/测试.mp4"));
    EXPECT_EQ(AfxReadProfileString(kKey, "Tessery", "Recent File List", "File1", "").str(), strGbk);
    EXPECT_EQ(AfxReadProfileString(kKey, "Tessery", "Recent File List", "File2", "").str(), "/tmp/测试.mp4");
    // UTF-8 stays readable text in the file.
    QFile file(dir.path() + "/" + kKey + "/Tessery.ini");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Looks at the raw file, with a line break on both sides so that the entry must stand alone on
    // its line, unescaped.
    EXPECT_TRUE(file.readAll().contains("\nFile2=/tmp/测试.mp4\n"));
    AfxSetSettingsFolder(nullptr);
}

TEST(Settings, AFileOverOneMegabyteIsIgnoredWithAMessageOnce)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    AfxSetSettingsFolder(dir.path().toUtf8().constData());
    ASSERT_TRUE(QDir(dir.path()).mkpath(kKey));
    const std::string strPath = (dir.path() + "/" + kKey + "/Tessery.ini").toStdString();
    struct Case {
        off_t nSize;
        const char* pszRead;
        // The limit itself is still allowed: 1 << 20 is 1048576 bytes and works, while 1048577 is
        // refused for reading and writing alike.
        BOOL bWritten;
    } cases[] = {{1 << 20, "/a.mp4", TRUE}, {(1 << 20) + 1, "无", FALSE}};
    for (const Case& c : cases) {
        // The entry first, then (sparse) zeros up to the size.
        QFile file(QString::fromStdString(strPath));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The section name is stored with %20 for each space, so this is the section the calls
        // below name as "Recent File List".
        file.write("[Recent%20File%20List]\nFile1=/a.mp4\n");
        file.close();
        // Lengthens the file to the exact size without writing the data; the added part reads as
        // zeros.
        ASSERT_EQ(truncate(strPath.c_str(), c.nSize), 0);
        // Captures both the read and the write below. Comparing the whole output later shows that
        // the refused file is reported once and not once per call.
        testing::internal::CaptureStderr();
        EXPECT_EQ(AfxReadProfileString(kKey, "Tessery", "Recent File List", "File1", "无").str(), c.pszRead);
        EXPECT_EQ(AfxWriteProfileString(kKey, "Tessery", "Recent File List", "File2", "/b.mp4"), c.bWritten);
        std::string strErr = testing::internal::GetCapturedStderr();
        if (c.bWritten) {
            EXPECT_EQ(strErr, "");
            // A successful write has rewritten the file, so its size is only compared in the
            // refused case.
            continue;
        }
        EXPECT_EQ(strErr, "tessery: 设置文件 " + strPath + " 超过 1 MB（1048577 字节），已忽略：不读也不写\n");
        struct stat st;
        ASSERT_EQ(stat(strPath.c_str(), &st), 0);
        // An unchanged size shows that the refused write left the file alone.
        EXPECT_EQ(st.st_size, c.nSize);
    }
    AfxSetSettingsFolder(nullptr);
}

TEST(Settings, ADesktopFileWrittenByHandTurnsLiveDraggingOn)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    AfxSetSettingsFolder(dir.path().toUtf8().constData());
    QFile file(dir.filePath("Tessery-desktop.ini"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The doubled backslash in the literal puts a single one into the file, between desktop and
    // the value's name.
    file.write("[Control%20Panel]\ndesktop\\DragfullWindows=1\n");
    file.close();
    HKEY hKey = nullptr;
    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, kDesktop, 0, KEY_QUERY_VALUE, &hKey), ERROR_SUCCESS);
    // Zeroed beforehand, so the text compared below is terminated even if only the digit is
    // copied. cb goes in as the room available.
    unsigned char buf[4] = {};
    unsigned long cb = sizeof buf, nType = 0;
    EXPECT_EQ(RegQueryValueEx(hKey, "DragfullWindows", nullptr, &nType, buf, &cb), ERROR_SUCCESS);
    RegCloseKey(hKey);
    EXPECT_STREQ(reinterpret_cast<const char*>(buf), "1");
    AfxSetSettingsFolder(nullptr);
}

}  // namespace
