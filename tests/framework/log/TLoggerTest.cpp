/*
 * Tests the logger's line format and its two files. Each test runs in a fresh temporary directory
 * that is made current, and there Initialize creates log.app.txt and log.app.error.txt. A line
 * holds a time stamp, a mode field of tags cut to eight characters, the label in upper case
 * (blanked when it repeats) and the text. Error lines are also copied to the error file. Mode
 * masks filter what is written, text is stored as Latin-1, a deleted file is recreated on the next
 * line, and a file that cannot be created throws.
 */
#include "framework/log/TLogger.h"
#include "framework/log/TLogFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace {

// Binary mode keeps the carriage returns, so tests can check the line endings.
std::string readFile(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Lines of a log file without their "[HH:MM:SS] " time stamps.
std::vector<std::string> logLines(const std::string& name) {
    std::vector<std::string> lines;
    std::istringstream in(readFile(name));
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        // A "[HH:MM:SS] " stamp is 11 characters long. Lines that do not start with '[', such as
        // the header, are kept whole.
        lines.push_back(line.size() > 11 && line[0] == '[' ? line.substr(11) : line);
    }
    return lines;
}

// Each test writes its log files into a directory of its own.
class TLoggerTest : public ::testing::Test {
protected:
    // remove_all clears leftovers of an earlier run with the same test name. The directory must be
    // current before Initialize so that the log files are created inside it.
    void SetUp() override {
        previous = std::filesystem::current_path();
        directory =
            std::filesystem::temp_directory_path() /
            ("orbivane_log_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(directory);
        std::filesystem::create_directories(directory);
        std::filesystem::current_path(directory);
        TLogger::Initialize();
        TLogger::setPrintMode(0);
    }
    // The old working directory is restored before the test directory is deleted.
    void TearDown() override {
        std::filesystem::current_path(previous);
        std::filesystem::remove_all(directory);
    }
    std::filesystem::path previous, directory;
};

// Worked: LOADING, GAME and AI join to "LOAD GAME AI", which is cut to "LOAD GAM". Error together
// with warning and info gives ERR alone. Mode 0 gives eight blanks. Every field is padded to eight
// characters and ends in " | ".
TEST(TLoggerModeField, TagsAreJoinedAndCutToEightCharacters) {
    struct Case {
        int32_t mode;
        const char* field;
    } cases[] = {{LOG_DEBUG, "DBG      | "},
                 {LOG_SAVE | LOG_DEBUG, "SAVE DBG | "},
                 {LOG_ERROR | LOG_WARNING | LOG_INFO, "ERR      | "},
                 {LOG_LOADING | LOG_GAME | LOG_AI, "LOAD GAM | "},
                 {LOG_WARNING, "WRN      | "},
                 {LOG_SAVE | LOG_ERROR, "SAVE ERR | "},
                 {0, "         | "}};
    for (const Case& c : cases) {
        EXPECT_EQ(TLogger::ModeField(c.mode), c.field) << c.mode;
    }
}

// The second line with the same label has that label blanked to spaces of equal width. The mode-0
// line writes nothing. Only the ERROR line reaches the error file, after the same header.
TEST_F(TLoggerTest, RepeatedLabelsAreBlankedAndErrorsGoToBothFiles) {
    TLogger::Log("TAssets.Initialize", "first", LOG_DEBUG);
    TLogger::Log("TAssets.Initialize", "second", LOG_DEBUG);
    TLogger::Log("TAssets.Initialize", "third", LOG_INFO);
    TLogger::Log("Other", "broken", LOG_ERROR);
    TLogger::Log("Nobody", "never shown", 0);
    EXPECT_EQ(logLines("log.app.txt"), (std::vector<std::string>{
                                           "App Log v1.0",
                                           "DBG      | TASSETS.INITIALIZE: first",
                                           "DBG      |                   : second",
                                           "INFO     | TASSETS.INITIALIZE: third",
                                           "ERR      | OTHER: broken",
                                       }));
    EXPECT_EQ(logLines("log.app.error.txt"),
              (std::vector<std::string>{"App Log v1.0", "ERR      | OTHER: broken"}));
    // Lines end with carriage return and line feed.
    EXPECT_NE(readFile("log.app.txt").find("first\r\n"), std::string::npos);
}

// The error file is created empty, and it stays empty when no error is logged. Calling Initialize
// again empties the main file.
TEST_F(TLoggerTest, ErrorFileStaysEmptyWithoutErrorsAndFilesStartEmpty) {
    TLogger::Log("A", "fine", LOG_INFO);
    EXPECT_EQ(readFile("log.app.error.txt"), "");
    TLogger::Initialize();
    EXPECT_EQ(readFile("log.app.txt"), "");
}

// With debug switched off, a debug-only line is dropped, but a line also tagged INFO passes. ü and
// ß become single Latin-1 bytes, and €, which has no Latin-1 form, becomes '?'. With the last
// argument set to 1, a line tagged INFO and DEBUG is not written under a mode of INFO alone.
TEST_F(TLoggerTest, MasksSelectDestinationsAndLinesAreLatin1) {
    TLogger::changeLogMode(LOG_DEBUG, false);
    TLogger::Log("A", "hidden", LOG_DEBUG);
    TLogger::Log("A", "Grüße €", LOG_INFO | LOG_DEBUG);
    const std::string text = readFile("log.app.txt");
    EXPECT_EQ(text.find("hidden"), std::string::npos);
    EXPECT_NE(text.find("Gr\xFC\xDF"
                        "e ?"),
              std::string::npos);
    TLogger::setLogMode(LOG_INFO);
    TLogger::Log("A", "exact", LOG_INFO | LOG_DEBUG, 1);
    EXPECT_EQ(readFile("log.app.txt").find("exact"), std::string::npos);
}

// The next line recreates the deleted file with no header. Its repeated label "A" is blanked to a
// single space. After DumpLogs the file holds three lines.
TEST_F(TLoggerTest, DeletedFileIsCreatedAgainWithoutHeader) {
    TLogger::Log("A", "one", LOG_INFO);
    std::filesystem::remove("log.app.txt");
    TLogger::Log("A", "two", LOG_INFO);
    EXPECT_EQ(logLines("log.app.txt"), (std::vector<std::string>{"INFO     |  : two"}));
    TLogFile::DumpLogs();
    EXPECT_EQ(logLines("log.app.txt").size(), 3u);
}

// Create does not fail here; the missing directory is reported by the first AddLog. The catch
// checks the message and rethrows, so EXPECT_THROW still sees the exception.
TEST_F(TLoggerTest, UncreatableFileRaisesTheError) {
    auto log = TLogFile::Create("T", "missing_dir/log.txt", 1);
    EXPECT_THROW(
        {
            try {
                log->AddLog("x");
            } catch (const std::runtime_error& error) {
                EXPECT_STREQ(error.what(), "Cannot create logfile: missing_dir/log.txt");
                throw;
            }
        },
        std::runtime_error);
}

} // namespace
