#include "framework/gui/TGUIinput.h"

#include "framework/base/TUtf8.h"
#include "framework/geometry/TColor.h"
#include "framework/time/Time.h"
#include "support/GUIFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr int KEY_UE = 186;

class TGUIinputTest : public GUIFixture {
protected:
    void SetUp() override {
        GUIFixture::SetUp();
        LoadAssets();
    }
    static std::shared_ptr<TGUIinput> MakeInput(const std::string& text, int32_t maxLength) {
        const TVec2D position(20, 20), dimension(80, 14);
        return std::make_shared<TGUIinput>()->Create(&position, &dimension, text, maxLength, "");
    }
    // Clicks into the field (drawn first, so the text position is known):
    // a press is taken in the update after the one it arrives in.
    void Click(float x = 60, float y = 27) {
        Frame();
        MoveTo(x, y);
        Press();
        Update(2);
        Release();
        Update();
    }
    void Type(const std::u32string& codes) {
        for (const char32_t code : codes) {
            null->InjectChar(static_cast<int>(code));
        }
    }
    // Records the change events of the input with their payloads:
    // "trigger value original [previous]".
    void ListenToChanges() {
        for (const std::string trigger : {"guiinput.onChangeValue", "guiobject.onChange"}) {
            EventManager().registerListenerFunction(
                trigger, [this](const std::shared_ptr<TEventBase>& event) {
                    const auto payload = event->GetData();
                    std::string line = event->getTrigger() + " " + payload->GetString("value") + " " +
                                       payload->GetString("originalValue");
                    if (payload->Get("previousValue")) {
                        line += " [" + payload->GetString("previousValue") + "]";
                    }
                    changes.push_back(line);
                    return 0;
                });
        }
    }
    std::vector<std::string> changes;
};

// The editor on its own: value, caret and held keys, then typed code
// points, give the new value and caret. Lengths and the caret count code
// points; special-key codes, control codes, surrogates and codes beyond
// Unicode type nothing; negative codes stand for keys of the German layout.
TEST_F(TGUIinputTest, KeystrokeEditorWorksOnCodePoints) {
    struct Case {
        std::string value;
        int32_t caret;
        std::vector<int> keys;
        std::u32string typed;
        std::string expected;
        int32_t expectedCaret;
        int32_t result = 1;
    };
    const Case cases[] = {
        {"", -1, {}, U"12", "12", 2},
        {"Gre", 2, {}, U"öß", "Größe", 4},
        {"äöüß", 2, {KEY_BACKSPACE}, U"", "äüß", 1},
        {"äöüß", 0, {KEY_BACKSPACE}, U"", "äöüß", 0},
        {"ж€", -1, {KEY_DELETE}, U"", "ж€", 2},
        {"ж€x", 0, {KEY_DELETE}, U"", "€x", 0},
        {"a😀b", 2, {KEY_BACKSPACE}, U"", "ab", 1},
        {"a😀b", 1, {KEY_DELETE}, U"", "ab", 1},
        {"ab", 1, {}, U"€😀", "a€😀b", 3},
        {"ab", 1, {}, U".%$#'", "ab", 1},
        {"ab", -1, {}, {9, 13, 7, 0xD800, 0xDFFF, 0x110000}, "ab", 2},
        {"ab", -1, {}, {static_cast<char32_t>(-5)}, "ab", 2},
        {"ab", 0, {KEY_UE}, {static_cast<char32_t>(-1)}, "abü", 1},
        {"ab", 0, {KEY_UE, KEY_LSHIFT}, {static_cast<char32_t>(-1)}, "abÜ", 1},
        {"ab", -1, {}, {static_cast<char32_t>(-33)}, "abß", 3},
        // Typed characters wait while a special key is handled.
        {"abc", -1, {KEY_BACKSPACE}, U"x", "ab", 2},
        {"ab€", -1, {KEY_HOME}, U"", "ab€", 0},
        {"ab€", 1, {KEY_END}, U"", "ab€", 3},
        {"ab", 0, {KEY_LEFT}, U"", "ab", 0},
        {"aж", -1, {KEY_LEFT}, U"", "aж", 1},
        {"aж", -1, {KEY_RIGHT}, U"", "aж", 2},
        {"ab cd ef", 8, {KEY_LCONTROL, KEY_LEFT}, U"", "ab cd ef", 5},
        {"ab cd ef", 5, {KEY_LCONTROL, KEY_LEFT}, U"", "ab cd ef", 2},
        {"abcd", 3, {KEY_LCONTROL, KEY_LEFT}, U"", "abcd", 3},
        {"ab cd ef", 0, {KEY_LCONTROL, KEY_RIGHT}, U"", "ab cd ef", 3},
        {"ab cd ef", 2, {KEY_LCONTROL, KEY_RIGHT}, U"", "ab cd ef", 6},
        {"ab cd", 3, {KEY_LCONTROL, KEY_RIGHT}, U"", "ab cd", 3},
        // No clipboard: Ctrl+V types nothing.
        {"ab", -1, {KEY_LCONTROL}, U"v", "ab", 2},
        // A caret past the end is at the end.
        {"ab", 99, {}, U"c", "abc", 3},
        {"ab", 1, {KEY_ESCAPE}, U"", "ab", 1, 0},
    };
    for (const Case& c : cases) {
        Fresh();
        for (const int key : c.keys) {
            null->InjectKey(key, true);
        }
        Step();
        Type(c.typed);
        std::string text = c.value;
        int32_t caret = c.caret;
        const int32_t result = TGUIobject::ConvertKeystrokesToText(text, caret, true);
        EXPECT_EQ(text, c.expected) << c.value << " " << c.caret;
        EXPECT_EQ(caret, c.expectedCaret) << c.value << " " << c.caret;
        EXPECT_EQ(result, c.result) << c.value << " " << c.caret;
    }
}

// Typing 1 and then 2 reports each update's text against the previous one;
// Enter ends the edit with "guiobject.onChange" and "guiinput.onChangeValue"
// (without "previousValue"). GetValue answers the old text until then.
TEST_F(TGUIinputTest, TypingReportsEachUpdateAndEnterCommits) {
    auto input = MakeInput("", 10);
    Update();
    ListenToChanges();
    Click();
    ASSERT_TRUE(input->ReceivesKeystrokes());
    Type(U"1");
    Update();
    Type(U"2");
    Update();
    EXPECT_EQ(input->GetValue(), "");
    EXPECT_EQ(input->GetCurrentValue(), "12");
    EXPECT_EQ(input->GetState(), "active");
    null->ScriptKeyPress(Now(), KEY_ENTER, 40);
    Update();
    // The application does not see the Enter that ended the edit.
    EXPECT_NE(KeyManager().isBlocked(KEY_ENTER), 0);
    EXPECT_FALSE(input->ReceivesKeystrokes());
    EXPECT_EQ(input->GetValue(), "12");
    const std::vector<std::string> expected = {
        "guiinput.onchangevalue 1  []",
        "guiinput.onchangevalue 12  [1]",
        "guiobject.onchange 12 ",
        "guiinput.onchangevalue 12 ",
    };
    EXPECT_EQ(changes, expected);
}

// Escape brings back the text from before the edit and ends it; the
// Escape is kept from the application for a moment.
TEST_F(TGUIinputTest, EscapeRevertsTheEdit) {
    auto input = MakeInput("old", 10);
    Update();
    Click();
    Type(U"er");
    Update();
    ASSERT_EQ(input->GetCurrentValue(), "older");
    null->ScriptKeyPress(Now(), KEY_ESCAPE, 40);
    Update();
    EXPECT_EQ(input->GetCurrentValue(), "old");
    EXPECT_EQ(input->GetValue(), "old");
    EXPECT_FALSE(input->ReceivesKeystrokes());
    EXPECT_NE(KeyManager().isBlocked(KEY_ESCAPE), 0);
}

// Lengths count code points: a longer value is cut in the next update and
// typing into a full field reports the longer value once, then the cut one.
TEST_F(TGUIinputTest, MaxLengthCutsByCodePoints) {
    struct Case {
        int32_t maxLength;
        std::string set;
        std::string expected;
    };
    const Case cases[] = {
        {4, "abcdef", "abcd"},
        {4, "äöüßx", "äöüß"},
        {2, "€😀ж", "€😀"},
        {0, "abc", ""},
        {-5, std::string(3000, 'a'), std::string(2048, 'a')},
        {1000000000, std::string(100000, 'b'), std::string(100000, 'b')},
    };
    for (const Case& c : cases) {
        ResetGUI();
        auto input = MakeInput("", c.maxLength);
        input->SetValue(c.set);
        Update();
        EXPECT_EQ(input->GetCurrentValue(), c.expected) << c.maxLength;
        EXPECT_EQ(input->GetCursorPosition(), -1);
    }
    ResetGUI();
    auto input = MakeInput("", 4);
    Update();
    ListenToChanges();
    Click();
    Type(U"äöüßx");
    Update(2);
    EXPECT_EQ(input->GetCurrentValue(), "äöüß");
    const std::vector<std::string> expected = {"guiinput.onchangevalue äöüßx  []",
                                               "guiinput.onchangevalue äöüß  [äöüßx]"};
    EXPECT_EQ(changes, expected);
}

// Held Backspace repeats by the key wrapper's rule: once at the press, then
// in the first update more than 600 ms later, then in the first update more
// than 100 ms after each deletion. Updates are 33 ms apart, so held for
// 1000 ms it deletes at 0, 627, 759 and 891 ms.
TEST_F(TGUIinputTest, HeldBackspaceRepeats) {
    struct Case {
        int32_t holdMs;
        size_t deleted;
    };
    for (const Case& c : {Case{100, 1}, Case{1000, 4}}) {
        ResetGUI();
        auto input = MakeInput("abcdefghij", 20);
        Update();
        Click();
        null->ScriptKeyPress(Now() + 1, KEY_BACKSPACE, c.holdMs);
        UpdateFor(c.holdMs + 200);
        EXPECT_EQ(TUtf8::Length(input->GetCurrentValue()), 10 - c.deleted) << c.holdMs;
    }
}

// A click into the text puts the caret before the character it hit, the
// click that gives the focus too; a click on the last character keeps the
// caret where it was.
TEST_F(TGUIinputTest, ClickPlacesTheCaret) {
    auto input = MakeInput("abcd", 10);
    Update();
    Frame();
    ASSERT_TRUE(input->_textPos);
    const float charW = font->GetWidth("a");
    ASSERT_GT(charW, 0);
    struct Case {
        float at;
        int32_t caret;
    };
    Click(input->_textPos->x + 2.5f * charW, 27);
    ASSERT_TRUE(input->ReceivesKeystrokes());
    EXPECT_EQ(input->GetCursorPosition(), 2);
    for (const Case& c : {Case{0.5f, 0}, Case{1.5f, 1}, Case{2.5f, 2}, Case{1.5f, 1}, Case{3.5f, 1}}) {
        Click(input->_textPos->x + c.at * charW, 27);
        EXPECT_EQ(input->GetCursorPosition(), c.caret) << c.at;
    }
}

// While editing, the caret is a line of the font's height at the end of the
// text, in the editing colour (in the drawing colour it would be white on
// the light field), shown while the sine of t / 4 degrees is positive.
TEST_F(TGUIinputTest, CaretShowsInTheEditingColourWhileItBlinksOn) {
    auto input = MakeInput("abc", 10);
    input->editColor = std::make_shared<TColor>(200, 30, 60);
    Update();
    Click(95, 27);
    ASSERT_TRUE(input->ReceivesKeystrokes());
    struct Case {
        int64_t t;
        bool shown;
    };
    for (const Case& c : {Case{100, true}, Case{700, true}, Case{800, false}, Case{1540, true}}) {
        Time::SetTimeGone(c.t);
        Frame();
        std::vector<TDrawCall> carets;
        for (const TDrawCall& call : Rects()) {
            if (call.w == 1.0f && call.h == static_cast<float>(font->GetMaxCharHeight(1))) {
                carets.push_back(call);
            }
        }
        ASSERT_EQ(carets.size(), c.shown ? 1u : 0u) << c.t;
        if (c.shown) {
            EXPECT_FLOAT_EQ(carets[0].x, input->_textPos->x + font->GetWidth("abc")) << c.t;
            EXPECT_EQ(carets[0].state.colorR, 200) << c.t;
            EXPECT_EQ(carets[0].state.colorG, 30) << c.t;
            EXPECT_EQ(carets[0].state.colorB, 60) << c.t;
        }
    }
}

// Many characters in one update, every special key held, Enter and Escape
// together: a sane text, no crash.
TEST_F(TGUIinputTest, HostileKeystrokes) {
    auto input = MakeInput("", 100);
    Update();
    Click();
    for (int i = 0; i < 5000; ++i) {
        null->InjectChar('a' + i % 26);
    }
    Update();
    EXPECT_LE(TUtf8::Length(input->GetCurrentValue()), 100u);
    for (const int key :
         std::vector<int>{KEY_BACKSPACE, KEY_DELETE, 127, KEY_HOME, KEY_END, KEY_LEFT, KEY_RIGHT}) {
        null->InjectKey(key, true);
    }
    UpdateFor(2000);
    EXPECT_TRUE(input->ReceivesKeystrokes());
    for (const int key : {int(KEY_ENTER), int(KEY_ESCAPE)}) {
        null->InjectKey(key, true);
    }
    Update();
    EXPECT_FALSE(input->ReceivesKeystrokes());
    input->SetValue("\xff\xfe\xc3");
    Update();
    Frame();
    EXPECT_EQ(TUtf8::Length(input->GetCurrentValue()), 3u);
}

} // namespace
