/*
 * Turns painting titles into file name stems and compares them with expected ones, then checks the
 * letter and digit table that decides on single characters. The title cases cover what is dropped,
 * trimmed, cut or replaced by "Untitled". The table is narrower than the stem rule: it refuses the
 * space, which FromTitle keeps inside a title along with dash and underscore.
 */
#include "game/painting/SafeFileStem.h"
#include "game/painting/UnicodeAlnum.h"

#include <gtest/gtest.h>

#include <string>

namespace bm {
namespace {

struct StemCase {
    const char* what;
    std::string title;
    std::string stem;
};

TEST(SafeFileStemTest, TitlesBecomeStemsThatStayInTheFolder) {
    // The control character case passes its length of 10 because it contains a zero byte, and some
    // literals are split so that a following letter is not read as part of the hex escape.
    // Trimming comes after the cut: 63 letters and " tail" are cut at 64 characters to a final
    // space, which then goes. Sixty four-byte letters stop at 48, as 48 x 4 = 192 bytes.
    const StemCase cases[] = {
        {"plain", "Sunset", "Sunset"},
        {"spaces, dash and underscore kept", "Sun set-2_b", "Sun set-2_b"},
        {"slashes and parent folders", "../../etc/passwd", "etcpasswd"},
        {"backslashes", "..\\..\\Windows\\win.ini", "Windowswinini"},
        {"only dots", "..", "Untitled"},
        {"absolute path", "/tmp/x", "tmpx"},
        {"control characters", std::string("a\nb\tc\x01\x7f" "d\0e", 10), "abcde"},
        {"punctuation", "What?! <Me>: \"*|\"", "What Me"},
        {"Cyrillic", "Закат над морем", "Закат над морем"},
        {"CJK and Arabic digits", "日没 ٣", "日没 ٣"},
        {"accents, precomposed", "Café Noël", "Café Noël"},
        {"emoji and symbols dropped", "Sun 🌅 ©", "Sun"},
        {"invalid UTF-8 bytes dropped", "A\xff\xfe" "B\xc3" "C", "ABC"},
        {"overlong slash is not a slash", "a\xc0\xaf" "b", "ab"},
        {"surrogate encoded in UTF-8", "a\xed\xa0\x80" "b", "ab"},
        {"cut-off sequence at the end", "ab\xe6\x97", "ab"},
        {"ends trimmed", "   Sunset   ", "Sunset"},
        {"empty", "", "Untitled"},
        {"only spaces", "     ", "Untitled"},
        {"nothing kept", "///...\\\\", "Untitled"},
        {"64 characters kept", std::string(64, 'x'), std::string(64, 'x')},
        {"cut to 64 characters", std::string(70, 'y'), std::string(64, 'y')},
        {"cut by characters, not bytes", [] { std::string s; for (int i = 0; i < 70; ++i) s += "ж"; return s; }(),
         [] { std::string s; for (int i = 0; i < 64; ++i) s += "ж"; return s; }()},
        {"a cut leaves no trailing space", std::string(63, 'z') + " tail", std::string(63, 'z')},
        {"four-byte letters stop at 192 bytes",
         [] { std::string s; for (int i = 0; i < 60; ++i) s += "\xf0\x9d\x90\x80"; return s; }(), // U+1D400
         [] { std::string s; for (int i = 0; i < 48; ++i) s += "\xf0\x9d\x90\x80"; return s; }()},
    };
    for (const StemCase& c : cases) {
        std::string stem = SafeFileStem::FromTitle(c.title);
        EXPECT_EQ(stem, c.stem) << c.what;
        // These checks hold for any title, so a new row with a wrong expected stem still cannot
        // let a separator or ".." through.
        EXPECT_EQ(stem.find('/'), std::string::npos) << c.what;
        EXPECT_EQ(stem.find(".."), std::string::npos) << c.what;
        EXPECT_LE(stem.size(), SafeFileStem::MaxBytes) << c.what;
    }
}

TEST(SafeFileStemTest, LetterAndDigitTableFollowsTheUnicodeCategories) {
    struct Cp {
        char32_t cp;
        bool kept;
    };
    // Letters and decimal digits of any script pass, such as 0x0663. Superscript two (0x00B2), the
    // Roman numeral (0x2160) and the combining accent (0x0301) belong to other categories and do
    // not.
    const Cp cps[] = {{U'a', true},    {U'Z', true},    {U'0', true},     {U'9', true},   {U'.', false},
                      {U'/', false},   {U' ', false},   {0x00E9, true},   {0x0416, true}, {0x65E5, true},
                      {0x0663, true},  {0x00B2, false}, {0x2160, false},  {0x0301, false}, {0x1F305, false},
                      {0x00A0, false}, {0x10FFFF, false}, {0x1D400, true}, {0x3000, false}};
    for (const Cp& c : cps) EXPECT_EQ(UnicodeAlnum::IsLetterOrDigit(c.cp), c.kept) << std::hex << uint32_t(c.cp);
}

} // namespace
} // namespace bm
