/*
 * Tests TIniFile::ReadString on files written to a temporary folder, and Utf8Prefix on its own.
 * Each read asks for one key with "DEFAULT" as the fallback, so a result of "DEFAULT" means the
 * key counted as absent. A parameterised suite covers the parsing rules one content at a time.
 * Separate tests cover missing or unreadable files, values cut to 2,047 bytes, and lines longer
 * than any read buffer.
 */
#include "platform/system/IniFile.h"
#include "platform/system/Utf8.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

// The default section HTTP and key MsdsURL match every content below. A fresh TempDir for each
// call keeps one case's file from reaching the next.
std::string Read(const std::string& content, const std::string& section = "HTTP",
                 const std::string& key = "MsdsURL")
{
    TempDir dir;
    WriteFile(dir.File("Config.Ini"), content);
    return TIniFile(dir.File("Config.Ini")).ReadString(section, key, "DEFAULT");
}

TEST(IniFile, MissingFileGivesTheDefault)
{
    TempDir dir;
    EXPECT_EQ(TIniFile(dir.File("Config.Ini")).ReadString("HTTP", "MsdsURL", "DEFAULT"), "DEFAULT");
    EXPECT_FALSE(std::ifstream(dir.File("Config.Ini")).good()) << "reading must not create the file";
}

TEST(IniFile, UnreadableFileCountsAsMissing)
{
    TempDir dir;
    // A directory in the file's place cannot be read as text, and neither can /proc/self/mem. Both
    // must give the default and not throw.
    std::filesystem::create_directory(dir.File("Config.Ini"));
    // Reading this process's memory at offset 0 fails with EIO.
    for (const std::string& file : {dir.File("Config.Ini"), std::string("/proc/self/mem")})
        EXPECT_EQ(TIniFile(file).ReadString("HTTP", "MsdsURL", "DEFAULT"), "DEFAULT") << file;
}

struct IniCase {
    const char* what;
    std::string content;
    std::string expected;
};

// Lets gtest name a failing parameter by its what text instead of printing the struct's bytes.
void PrintTo(const IniCase& c, std::ostream* out)
{
    *out << c.what;
}

class IniCases : public testing::TestWithParam<IniCase> {};

TEST_P(IniCases, ReadsTheValue)
{
    EXPECT_EQ(Read(GetParam().content), GetParam().expected) << GetParam().what;
}

// An expected "DEFAULT" means the key must count as absent. The zero-byte case passes explicit
// lengths, since a string built from a plain literal would stop at the \0.
INSTANTIATE_TEST_SUITE_P(
    Rules, IniCases,
    testing::Values(
        IniCase{"plain", "[HTTP]\nMsdsURL=http://x/msds/\n", "http://x/msds/"},
        IniCase{"empty file", "", "DEFAULT"},
        IniCase{"other sections and keys only", "[WEB]\nMsdsURL=a\n[HTTP]\nOther=b\n", "DEFAULT"},
        IniCase{"empty value is not the default", "[HTTP]\nMsdsURL=\n", ""},
        IniCase{"no trailing slash kept", "[HTTP]\nMsdsURL=http://x/pages", "http://x/pages"},
        IniCase{"CR LF lines and blanks", "  [ HTTP ]  \r\n  MsdsURL  =  http://x/  \r\n", "http://x/"},
        IniCase{"names ignore letter case", "[http]\nmsdsurl=v\n", "v"},
        IniCase{"byte-order mark", "\xEF\xBB\xBF[HTTP]\nMsdsURL=v\n", "v"},
        IniCase{"quotes dropped", "[HTTP]\nMsdsURL=\"a b\"\n", "a b"},
        IniCase{"single quote kept", "[HTTP]\nMsdsURL='a\n", "'a"},
        IniCase{"comment line", "[HTTP]\n;MsdsURL=x\nMsdsURL=y\n", "y"},
        IniCase{"first key counts", "[HTTP]\nMsdsURL=1\nMsdsURL=2\n", "1"},
        IniCase{"first section counts", "[HTTP]\nA=1\n[HTTP]\nMsdsURL=2\n", "DEFAULT"},
        IniCase{"key in another section", "[HTTP]\n[X]\nMsdsURL=2\n", "DEFAULT"},
        IniCase{"equals sign inside the value", "[HTTP]\nMsdsURL=a=b\n", "a=b"},
        IniCase{"line without equals sign", "[HTTP]\nMsdsURL\nMsdsURL=v\n", "v"},
        IniCase{"Chinese value", "[HTTP]\nMsdsURL=http://本机/资料/\n", "http://本机/资料/"},
        IniCase{"invalid bytes pass through", "[HTTP]\nMsdsURL=\xff\xfe\n", "\xff\xfe"},
        IniCase{"zero byte in the file", std::string("[HTTP]\nMsdsURL=a\0b\n", sizeof "[HTTP]\nMsdsURL=a\0b\n" - 1),
                std::string("a\0b", 3)}));

TEST(IniFile, LongValueIsCutToItsFirst2047Bytes)
{
    const std::string value(3000, 'a');
    // 3,000 one-byte characters are cut to the first 2,047.
    EXPECT_EQ(Read("[HTTP]\nMsdsURL=" + value + "\n"), value.substr(0, 2047));
}

TEST(IniFile, LongValueIsCutAtACharacterBoundary)
{
    // 682 characters of three bytes are 2,046 bytes; the 683rd would end at 2,049.
    std::string value;
    for (int i = 0; i < 1000; ++i)
        value += "苯";
    // 1,000 characters of three bytes make a 3,000-byte value, well past the cut.
    const std::string read = Read("[HTTP]\nMsdsURL=" + value + "\n");
    EXPECT_EQ(read.size(), 2046u);
    EXPECT_EQ(read, value.substr(0, 2046));
}

TEST(IniFile, EndlessLineDoesNotStopTheRead)
{
    // A 1 MiB line in an earlier section must be skipped whole, and the later [HTTP] key still
    // found.
    EXPECT_EQ(Read("[X]\nJunk=" + std::string(1 << 20, 'j') + "\n[HTTP]\nMsdsURL=v\n"), "v");
}

// Lines longer than any buffer: what lies far into a line still counts, and
// the value is cut only at its own 2,047th byte.
TEST(IniFile, LongLinesFollowTheSameRules)
{
    // 70,000 bytes is more than 65,536, so each padding crosses any 64 KiB buffer.
    const std::string blanks(70000, ' ');
    const std::string letters(70000, 'a');
    // Worked: "MsdsURL=" is 8 bytes, and with 65,527 blanks the value's first byte sits at 65,535.
    // The three bytes of 苯 then span 65,535 to 65,537, across the 64 KiB mark.
    struct {
        const char* what;
        std::string line;
        std::string expected;
    } cases[] = {
        {"blanks before the value", "MsdsURL=" + blanks + "苯", "苯"},
        {"blanks before the value, a character across 64 KiB", "MsdsURL=" + std::string(65527, ' ') + "苯", "苯"},
        {"blanks before the equals sign", "MsdsURL" + blanks + "=v", "v"},
        {"blanks before the name", blanks + "MsdsURL=v", "v"},
        {"long value in quotes", "MsdsURL=\"" + letters + "\"", letters.substr(0, 2047)},
        {"long value with blanks after it", "MsdsURL=" + letters + blanks, letters.substr(0, 2047)},
        {"long name that only begins like the key", "MsdsURL" + letters + "=v", "DEFAULT"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Read("[HTTP]\n" + c.line + "\n"), c.expected) << c.what;
    // Blanks inside the brackets are trimmed from the section name too.
    EXPECT_EQ(Read("[" + blanks + "HTTP" + blanks + "]\nMsdsURL=v\n"), "v") << "blanks around a section name";
}

TEST(Utf8Prefix, NeverSplitsACharacter)
{
    // Bytes: 'a' at 0, 苯 at 1 to 3, 0xff at 4, 'b' at 5. So limits 1 to 3 all give "a" and 4 gives
    // "a苯"; 0xff is taken as a one-byte character at 5.
    const std::string text = "a苯\xff" "b";
    EXPECT_EQ(Utf8Prefix(text, 0), "");
    EXPECT_EQ(Utf8Prefix(text, 1), "a");
    EXPECT_EQ(Utf8Prefix(text, 2), "a");
    EXPECT_EQ(Utf8Prefix(text, 3), "a");
    EXPECT_EQ(Utf8Prefix(text, 4), "a苯");
    EXPECT_EQ(Utf8Prefix(text, 5), "a苯\xff");
    // A lead byte without its continuation counts as one character.
    EXPECT_EQ(Utf8Prefix("\xe8\x8b" "x", 2), "\xe8\x8b");
}

} // namespace
