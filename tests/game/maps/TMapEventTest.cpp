/*
 * Exercises map events: reading one from an XML node, working out when it fires, and carrying it
 * out against a running match. The fixture captures standard output around each read, so tests can
 * check whether a log line naming the source file was printed. Shown listens to the match for the
 * messages and announcements that events produce. Timing tests pair Reset with GetTime and compare
 * the random source against a copy seeded by hand, to prove how many draws happened.
 */
#include "game/maps/TMapEvent.h"

#include "framework/base/Random.h"
#include "framework/log/TLogger.h"
#include "framework/text/TLocalizedString.h"
#include "framework/xml/TXmlHelper.h"
#include "game/rules/TMatchListener.h"
#include "game/space/TShip.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

class TMapEventTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // Logging is raised to LOG_ALL so the reader's warnings reach stdout and can be captured.
        // The previous mode is kept for TearDown to restore.
        printMode = TLogger::GetPrintMode();
        TLogger::setPrintMode(LOG_ALL);
    }
    void TearDown() override {
        TLogger::setPrintMode(printMode);
        GameFixture::TearDown();
    }

    // The event read from the "event" element of `xml`; what the reader
    // printed (its log lines) goes to `printed`.
    std::shared_ptr<TMapEvent> Read(const std::string& xml) {
        // Capture starts only after parsing, so printed holds only what CreateFromNode writes.
        const auto helper = TXmlHelper::CreateFromString(xml);
        testing::internal::CaptureStdout();
        auto event = TMapEvent::CreateFromNode(helper->GetRootNode(), "maps/test.xml");
        printed = testing::internal::GetCapturedStdout();
        return event;
    }

    static std::shared_ptr<TLocalizedString> Text(const std::string& de, const std::string& en) {
        auto text = TLocalizedString::Create();
        // An empty string leaves that language unset, so tests can build text that exists in one
        // language only and exercise the fallback.
        if (!de.empty()) {
            text->Set("de", de);
        }
        if (!en.empty()) {
            text->Set("en", en);
        }
        return text;
    }

    std::string printed;
    int32_t printMode = 0;
};

// The map events' messages and announcements as the match tells them: the
// event's title and text in the current language, and how long its toast
// stays.
struct Shown : TMatchListener {
    // Subscribing in the constructor and unsubscribing in the destructor ties the registration to
    // the listener's scope, so a Shown must not outlive the match it was built on.
    explicit Shown(TMatch& match) : match(match) { match.Subscribe(this); }
    ~Shown() override { match.Unsubscribe(this); }
    void OnMapMessage(TMatch&, const TMapEvent& event) override {
        messages.push_back(event.GetTitleText() + "/" + event.GetTextText());
    }
    void OnMapNotice(TMatch&, const TMapEvent& event) override {
        notices.push_back(event.GetTitleText() + "/" + event.GetTextText());
        lifetimes.push_back(event.notifyLifetime);
    }
    TMatch& match;
    std::vector<std::string> messages;
    std::vector<std::string> notices;
    std::vector<float> lifetimes;
};

TEST_F(TMapEventTest, AFixedTimeIsTakenAsItIs) {
    TMapEvent event;
    event.gameTime = 30000;
    TRandom random;
    // Not yet calculated: the initial effective time.
    EXPECT_EQ(event.GetTime(random), 0);
    // Reset clears the cached time to -1, so the next GetTime works it out afresh from gameTime.
    event.Reset();
    EXPECT_EQ(event.calculatedGameTime, -1);
    EXPECT_EQ(event.GetTime(random), 30000);
    event.notifyDelay = -10000;
    // A notify delay of -10000 puts the announcement 10 seconds before the event: 30000 - 10000 =
    // 20000.
    EXPECT_EQ(event.GetNotifyTime(random), 20000);
    // A fixed time draws nothing.
    EXPECT_TRUE(random == TRandom());
}

TEST_F(TMapEventTest, AnOpenTimeIsDrawnOnceFromItsWindowInEitherOrder) {
    TMapEvent event;
    event.gameTimeFrom = 120000;
    // The window is given backwards, from 120000 down to 60000, to show that its ends are ordered
    // before drawing.
    event.gameTimeTo = 60000;
    TRandom byHand;
    byHand.Seed(3);
    // Drawing Range(60000, 120000) from an equally seeded source gives the value the event must
    // pick.
    const int32_t expected = byHand.Range(60000, 120000);
    TRandom random;
    random.Seed(3);
    event.Reset();
    EXPECT_EQ(event.GetTime(random), expected);
    // Repeated calls return the cached draw, so they stay inside the window.
    EXPECT_GE(event.GetTime(random), 60000);
    EXPECT_LE(event.GetTime(random), 120000);
    // Asking again draws nothing more.
    EXPECT_TRUE(random == byHand);
}

TEST_F(TMapEventTest, AnEventWithoutValuesReadsTheDefaults) {
    const auto event = Read("<event/>");
    EXPECT_EQ(event->eventType, "");
    EXPECT_FALSE(event->title);
    EXPECT_FALSE(event->text);
    EXPECT_EQ(event->notifyEnabled, 0);
    EXPECT_EQ(event->notifyDelay, 0);
    EXPECT_EQ(event->notifyDone, 0);
    EXPECT_FLOAT_EQ(event->notifyLifetime, 5.0f);
    EXPECT_EQ(event->gameTime, 0);
    EXPECT_EQ(event->gameTimeFrom, -1000);
    EXPECT_EQ(event->gameTimeTo, -1000);
    EXPECT_EQ(event->playerID, -1);
    // A missing amount (-1) brings no ships.
    EXPECT_EQ(event->amount, 0);
    EXPECT_EQ(event->amountRelative, 0);
    // Defaults produce no log line.
    EXPECT_EQ(printed, "");
}

TEST_F(TMapEventTest, ValuesAreReadAsAttributesChildElementsOrDataAttributesInSeconds) {
    // Attribute and element names match in any letter case, and times given in seconds are stored
    // in milliseconds: notify_delay -10 becomes -10000 and game_time 1.5 becomes 1500.
    const auto event = Read(R"(<event TYPE="Support" notify_delay="-10">
        <Notify_Enabled>TRUE</Notify_Enabled>
        <game_time>1.5</game_time>
        <data player="2" amount="12" amount_relative="30"/>
        <title><de>Hilfe</de><EN>Help</EN><fr></fr></title>
        <text><en>Ships are coming.</en></text>
    </event>)");
    EXPECT_EQ(event->eventType, "Support");
    EXPECT_EQ(event->notifyEnabled, 1);
    EXPECT_EQ(event->notifyDelay, -10000);
    EXPECT_EQ(event->gameTime, 1500);
    EXPECT_EQ(event->playerID, 2);
    EXPECT_EQ(event->amount, 12);
    EXPECT_EQ(event->amountRelative, 30);
    ASSERT_TRUE(event->title);
    // The upper-case EN key is stored as en, and the empty fr element adds no language.
    EXPECT_EQ(event->title->GetLanguageKeys(), (std::vector<std::string>{"de", "en"}));
    // The current language in this fixture picks the German title.
    EXPECT_EQ(event->GetTitleText(), "Hilfe");
    // Only English: shown through the fallback.
    EXPECT_EQ(event->GetTextText(), "Ships are coming.");
}

TEST_F(TMapEventTest, GameTimeMinusOneLeavesTheTimeToTheWindow) {
    // A game_time of -1 leaves the time to the window, whose ends are also converted from seconds.
    const auto event = Read(R"(<event game_time="-1" game_time_from="60" game_time_to="120"/>)");
    EXPECT_EQ(event->gameTime, -1);
    EXPECT_EQ(event->gameTimeFrom, 60000);
    EXPECT_EQ(event->gameTimeTo, 120000);
    // An empty value is the default.
    EXPECT_EQ(Read(R"(<event game_time=""/>)")->gameTime, 0);
    // The value -1.0 counts as -1, just as the integer form does.
    EXPECT_EQ(Read(R"(<event game_time="-1.0"/>)")->gameTime, -1);
}

TEST_F(TMapEventTest, HugeTimesAndAmountsAreKeptWithinBoundsWithALogLineNamingTheFile) {
    struct Case {
        const char* xml;
        int64_t gameTime, from, to;
        int32_t amount;
        bool logged;
    };
    // Each row gives the XML, the expected time, window start, window end, amount, and whether a
    // log line was printed. Times are held to plus or minus 1000000000 ms, so 1e30 s and
    // -99999999999 s land on the limits. A window end of -2147483.648 s would be -2147483648 ms
    // and is held as well. The values inf and nan read as 0 with no log line. Amounts above the
    // maximum become 99999 and negative ones become 0, each logged, while 99999 itself passes
    // silently.
    const std::vector<Case> cases = {
        {R"(<event game_time="1e30"/>)", 1000000000, -1000, -1000, 0, true},
        {R"(<event game_time="-99999999999"/>)", -1000000000, -1000, -1000, 0, true},
        {R"(<event game_time="-1" game_time_from="-2147483.648" game_time_to="2147483.647"/>)", -1,
         -1000000000, 1000000000, 0, true},
        {R"(<event game_time="inf" game_time_from="nan"/>)", 0, 0, -1000, 0, false},
        {R"(<event amount="2000000000"/>)", 0, -1000, -1000, 99999, true},
        {R"(<event amount="-7"/>)", 0, -1000, -1000, 0, true},
        {R"(<event amount="99999"/>)", 0, -1000, -1000, 99999, false},
    };
    for (const Case& c : cases) {
        const auto event = Read(c.xml);
        EXPECT_EQ(event->gameTime, c.gameTime) << c.xml;
        EXPECT_EQ(event->gameTimeFrom, c.from) << c.xml;
        EXPECT_EQ(event->gameTimeTo, c.to) << c.xml;
        EXPECT_EQ(event->amount, c.amount) << c.xml;
        // A held value is recognised by the file path given to CreateFromNode appearing in the
        // captured output.
        EXPECT_EQ(printed.find("maps/test.xml") != std::string::npos, c.logged) << c.xml << printed;
        // The widest window draws without trouble.
        event->Reset();
        // Even a window spanning the full -1000000000 to 1000000000 range yields a time inside it.
        EXPECT_GE(event->GetTime(match->random), -1000000000);
        EXPECT_LE(event->GetTime(match->random), 1000000000);
    }
}

TEST_F(TMapEventTest, TypesRunIgnoringLetterCase) {
    AddPlayers({5, 5});
    auto space = MakeSpace(2);
    AddPlanet(50, 50, 1, 5);
    AddPlanet(150, 50, 0, 5);
    Shown shown(*match);
    // Three spellings of the same type must each produce one message.
    for (const char* type : {"message", "Message", "MESSAGE"}) {
        TMapEvent message;
        message.eventType = type;
        message.title = Text("Titel", "Title");
        // The text has no German entry, so the English one is shown through the fallback.
        message.text = Text("", "Only English");
        message.Execute(*match);
    }
    TMapEvent bare;
    bare.eventType = "message";
    // Without title or text a message is still sent, showing only the separator.
    bare.Execute(*match);
    ASSERT_EQ(shown.messages.size(), 4u);
    EXPECT_EQ(shown.messages[0], "Titel/Only English");
    EXPECT_EQ(shown.messages[2], shown.messages[0]);
    EXPECT_EQ(shown.messages[3], "/");
    // Executed messages go through OnMapMessage only; no announcement is raised.
    EXPECT_TRUE(shown.notices.empty());

    TMapEvent rebellion;
    rebellion.eventType = "ReBellion";
    rebellion.Execute(*match);
    // The rebellion switches rebels on and hands the neutral second planet to owner 3, the ID
    // after the two players.
    EXPECT_EQ(game().rebelsActivated, 1);
    EXPECT_EQ(space->planets[1]->ownerID, 3);

    TMapEvent unknown;
    unknown.eventType = "party";
    testing::internal::CaptureStdout();
    // An unknown type prints one line to stdout, returns 0 and sends nothing.
    EXPECT_EQ(unknown.Execute(*match), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "unsupported event :party\n");
    EXPECT_EQ(shown.messages.size(), 4u);
}

// An announcement is told to the match's listeners (the toast shows it) and
// marked done; an event with neither title nor text announces nothing.
TEST_F(TMapEventTest, AnnouncementsAreToldWithTitleTextAndLifetime) {
    Shown shown(*match);
    TMapEvent silent;
    silent.DoNotify(*match);
    // Neither title nor text: nothing shown, nothing marked.
    EXPECT_TRUE(shown.notices.empty());
    EXPECT_EQ(silent.notifyDone, 0);

    TMapEvent onlyText;
    onlyText.text = Text("Bald", "Soon");
    onlyText.notifyLifetime = 3.5f;
    onlyText.DoNotify(*match);
    ASSERT_EQ(shown.notices.size(), 1u);
    // With only text set, the title part is empty and the text is the German one, the current
    // language.
    EXPECT_EQ(shown.notices[0], "/Bald");
    EXPECT_FLOAT_EQ(shown.lifetimes[0], 3.5f);
    // An announcement that was told is marked done.
    EXPECT_EQ(onlyText.notifyDone, 1);

    TMapEvent titled;
    titled.title = Text("", "Heads up");
    titled.DoNotify(*match);
    ASSERT_EQ(shown.notices.size(), 2u);
    // A title alone is announced too, with an empty text part, and DoNotify raises no plain
    // message.
    EXPECT_EQ(shown.notices[1], "Heads up/");
    EXPECT_TRUE(shown.messages.empty());
}

TEST_F(TMapEventTest, SupportGoesToTheNamedPlayerOrTheHumanWhileAlive) {
    AddPlayers({1, 2, 3});
    auto space = MakeSpace(3);
    AddPlanet(50, 50, 1, 5);
    AddPlanet(150, 50, 2, 5);
    AddPlanet(150, 150, 3, 5);
    TMapEvent human;
    human.eventType = "support";
    human.amount = 3;
    // With playerID left at -1, the fleet goes to the human player.
    human.Execute(*match);
    // Without a player the fleet is the human's, owned by ID 1 (never -1).
    EXPECT_EQ(space->GetShipCount(1), 3);
    for (const auto& entry : space->ships) {
        EXPECT_EQ(entry.second->ownerID, 1);
        // Every ship heads for planet 1, the human's own planet.
        EXPECT_EQ(entry.second->targetPlanetID, 1);
    }

    // Copies keep the support type; only the receiver and the fleet size change.
    TMapEvent second = human;
    second.playerID = 2;
    second.amount = 2;
    second.Execute(*match);
    EXPECT_EQ(space->GetShipCount(2), 2);

    // A lost player and a missing one get nothing.
    game().players[2]->state = TPlayer::PLAYERSTATE_LOST;
    TMapEvent lost = human;
    lost.playerID = 3;
    lost.Execute(*match);
    TMapEvent missing = human;
    missing.playerID = 9;
    missing.Execute(*match);
    EXPECT_EQ(space->GetShipCount(3), 0);
    // Owner -1 counts ships of every owner: the 3 and 2 sent earlier make 5, so neither the lost
    // nor the missing player received any.
    EXPECT_EQ(space->GetShipCount(-1), 5);

    // A fleet size beyond what a map may give is kept at the most.
    TMapEvent huge = human;
    huge.amount = 2000000000;
    huge.Execute(*match);
    // The amount of 2000000000 is cut to AMOUNT_MAX ships, on top of the human's earlier 3.
    EXPECT_EQ(space->GetShipCount(1), 3 + TMapEvent::AMOUNT_MAX);
}

} // namespace
