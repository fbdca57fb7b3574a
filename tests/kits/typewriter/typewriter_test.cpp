/*
 * Checks a typewriter that reveals a text character by character as the engine steps. setText
 * loads a text with nothing shown, startTyping begins the reveal, and skipToEnd completes it. Each
 * change of the shown text also goes to a callback, which the fixture records in order.
 */
#include "kits/typewriter/typewriter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/kits/kit_fixture.h"

namespace kit::testing {
namespace {

class TypewriterTest : public KitTest {
 protected:
  TypewriterTest() {
    typer.onShownTextChanged = [this](const std::string& shown) { sunk.push_back(shown); };
  }

  Typewriter& typer = engine.createObject("Panel").addComponent<Typewriter>();
  std::vector<std::string> sunk;
};

TEST_F(TypewriterTest, RevealsCharactersAtItsRateInGameTime) {
  struct Case {
    float perSecond;
    int frames;
    std::string shown;
  };
  // At 10 per second a character takes 6 frames: 5 frames show none, 24 show four. Several cases
  // end exactly on a whole character, so summed frame times must not fall short. 130 frames would
  // give 21 characters, more than the 13 there are.
  for (const Case& c : {Case{10, 5, ""}, Case{10, 6, "H"}, Case{10, 24, "Hell"},
                        Case{120, 3, "Hello,"}, Case{10, 130, "Hello, hunter"}}) {
    SCOPED_TRACE(::testing::Message() << c.perSecond << " per second, " << c.frames << " frames");
    typer.charactersPerSecond = c.perSecond;
    typer.setText("Hello, hunter");
    typer.startTyping();
    stepFrames(c.frames);
    EXPECT_EQ(typer.shownText(), c.shown);
    EXPECT_EQ(typer.finished(), c.shown == "Hello, hunter");
    EXPECT_EQ(typer.typing(), !typer.finished());
  }
}

TEST_F(TypewriterTest, SinkSeesEachChangeAndTimeScaleZeroHoldsTyping) {
  typer.charactersPerSecond = 30;  // one character every second frame
  typer.setText("Go");
  typer.startTyping();
  engine.setTimeScale(0.0);
  stepFrames(10);
  EXPECT_EQ(typer.shownText(), "");
  engine.setTimeScale(1.0);
  stepFrames(4);
  EXPECT_TRUE(typer.finished());
  // Setting the text while nothing was shown must not add an empty entry, nor may the ten halted
  // frames.
  EXPECT_EQ(sunk, (std::vector<std::string>{"G", "Go"}));
}

TEST_F(TypewriterTest, SkipSetTextAndNoRate) {
  typer.setText("Two stags");
  typer.startTyping();
  stepFrames(3);
  typer.skipToEnd();
  EXPECT_EQ(typer.shownText(), "Two stags");
  EXPECT_TRUE(typer.finished());

  typer.setText("New");  // replaces and stops: nothing shown until typed
  EXPECT_EQ(typer.shownText(), "");
  EXPECT_FALSE(typer.finished());
  stepFrames(60);
  EXPECT_EQ(typer.shownText(), "");

  typer.charactersPerSecond = 0;  // no rate: all at once rather than never
  // No step follows, so the whole text has to appear inside this call.
  typer.startTyping();
  EXPECT_EQ(typer.shownText(), "New");
  EXPECT_TRUE(typer.finished());
}

TEST_F(TypewriterTest, RevealsWholeUtf8Characters) {
  typer.charactersPerSecond = 60;           // one a frame
  // Seven bytes but four characters; counting bytes would cut the second character in half on
  // frame two. The z may follow the escape directly because it is not a hex digit, which would be
  // read as part of it.
  typer.setText("A\xC3\xB1\xE2\x82\xACz");  // A, n with tilde, euro sign, z
  typer.startTyping();
  std::vector<std::string> seen;
  for (int i = 0; i < 4; ++i) {
    stepFrames(1);
    seen.push_back(typer.shownText());
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"A", "A\xC3\xB1", "A\xC3\xB1\xE2\x82\xAC",
                                            "A\xC3\xB1\xE2\x82\xACz"}));
}

}  // namespace
}  // namespace kit::testing
