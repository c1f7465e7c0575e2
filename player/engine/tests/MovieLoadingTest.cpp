// Files that a movie's scripts load from beside it: they arrive on a later frame, and only
// from inside the folder the host gives.
#include <gtest/gtest.h>

#include "player/engine/Player.h"
#include "player/engine/tests/MovieBuilder.h"
#include "testing/TemporaryFolder.h"

namespace quindra::engine {
namespace {

using namespace testing;
using Lines = std::vector<std::string>;

// Movies assembled from text ask for files through their scripts, and each test compares what they
// trace with what should have arrived. The fixture writes the files, gives the player the "movie"
// folder and gathers traces and diagnostics. Loading a movie runs its first frame at once, so the
// request's own result can be read before any tick; the ticks that follow bring the file, or the
// failure, and run the later frames that look at it.
constexpr std::uint16_t kSprite = 2;

// lv = new LoadVars(); its onLoad traces what arrived; trace(lv.load(address)).
std::string loadVarsScript(std::string_view address, std::string_view onLoadExtra = "") {
  // Operands are pushed last to first, then their count, the object and the method name, which
  // CallMethod takes from the top. onLoad is set before load is called, and onLoadExtra runs
  // inside it after its trace, with this still the LoadVars.
  return R"(
    Push "lv", 0, "LoadVars"
    NewObject
    DefineLocal
    Push "lv"
    GetVariable
    Push "onLoad"
    DefineFunction ("ok") {
      Push "loaded ", "ok"
      GetVariable
      Add2
      Push " "
      Add2
      Push "this"
      GetVariable
      Push "a"
      GetMember
      Add2
      Trace
      )" + std::string(onLoadExtra) + R"(
    }
    SetMember
    Push ")" + std::string(address) + R"(", 1, "lv"
    GetVariable
    Push "load"
    CallMethod
    Trace
    Push "asked"
    Trace
    Stop)";
}

// The child movie and the movies that load it both define a shape under this number.
constexpr std::uint16_t kShape = 3;

// The movie loaded into clips: its first frame marks the clip it plays in and traces where
// that clip stands.
std::vector<std::uint8_t> childMovie() {
  // The two halves are joined separately, "child in " with the name and " at " with _x, and the
  // last Add2 puts them together: "child in holder at 30". The marker lets the outer movie see
  // afterwards that this script ran with the clip as its this.
  return bytes({{rectangle(kShape, {0, 200, 0, 200}, {1, 2, 3}), place(1, kShape),
                 actions(R"(
    Push "this"
    GetVariable
    Push "marker", "from child"
    SetMember
    Push "child in ", "this"
    GetVariable
    Push "_name"
    GetMember
    Add2
    Push " at ", "this"
    GetVariable
    Push "_x"
    GetMember
    Add2
    Add2
    Trace
    Stop)")}});
}

// trace(text + holder[member]), a member a script asks of the clip "holder".
std::string traceOfHolder(std::string_view text, std::string_view member, bool call = false) {
  // A call needs its argument count, 0, under the object; a plain read must not leave one there.
  const std::string read = call ? "Push 0, \"holder\"\nGetVariable\nPush \"" + std::string(member) + "\"\nCallMethod\n"
                                : "Push \"holder\"\nGetVariable\nPush \"" + std::string(member) + "\"\nGetMember\n";
  return "Push \"" + std::string(text) + "\"\n" + read + "Add2\nTrace\n";
}

// l = {}; each MovieClipLoader event traces its name, the clip's name and its second
// argument; mcl = new MovieClipLoader(); mcl.addListener(l); trace(mcl.loadClip(address, target)).
std::string clipLoaderScript(std::string_view address, std::string_view target) {
  std::string script = "Push \"l\", 0\nInitObject\nDefineLocal\n";
  // The second argument differs by event: the progress event gives bytes, the error event a code,
  // and the others none, which traces as "undefined".
  for (const char* event : {"onLoadStart", "onLoadProgress", "onLoadComplete", "onLoadInit", "onLoadError"}) {
    script += "Push \"l\"\nGetVariable\nPush \"" + std::string(event) + "\"\nDefineFunction (\"t\", \"a\") {\n" +
              "Push \"" + event + " \", \"t\"\nGetVariable\nPush \"_name\"\nGetMember\nAdd2\n" +
              "Push \" \", \"a\"\nGetVariable\nAdd2\nAdd2\nTrace\n}\nSetMember\n";
  }
  script += "Push \"mcl\", 0, \"MovieClipLoader\"\nNewObject\nDefineLocal\n";
  script += "Push \"l\"\nGetVariable\nPush 1, \"mcl\"\nGetVariable\nPush \"addListener\"\nCallMethod\nPop\n";
  // The target is pushed first because it is the second argument. The text ends in Stop without a
  // line break, so whoever appends to it has to add one.
  script += "Push \"" + std::string(target) + "\", \"" + std::string(address) +
            "\", 2, \"mcl\"\nGetVariable\nPush \"loadClip\"\nCallMethod\nTrace\nStop";
  return script;
}

class MovieLoadingTest : public ::testing::Test {
protected:
  // In vars.txt the plus stands for a space and %26 for an ampersand that does not split the
  // pairs, so a is "uno 1" and b is "&". secret.txt and outside.swf hold good contents beside the
  // movie folder, so only their place can make a load of them fail. broken.swf has a movie's
  // signature and nothing usable after it.
  MovieLoadingTest() {
    m_root.write("movie/vars.txt", "a=uno+1&b=%26");
    m_root.write("secret.txt", "a=secret");
    m_root.write("movie/child.swf", childMovie());
    m_root.write("outside.swf", childMovie());
    m_root.write("movie/broken.swf", "FWS not a movie");
    player.setTraceSink([this](std::string_view line) { traces.emplace_back(line); });
    player.setDiagnosticSink([this](std::string_view message) { diagnostics.emplace_back(message); });
    player.setFileAccess({.movieFolder = m_root / "movie"});
  }
  void load(const Frames& frames) { player.load(bytes(frames)); }

  // Declared before the player, so the folder is destroyed after it.
  testing_support::TemporaryFolder m_root{"movie-loading"};
  Player player;
  Lines traces;
  Lines diagnostics;
};

TEST_F(MovieLoadingTest, LoadVarsGetsItsFileOnTheNextFrameOrFailsThere) {
  // A "file:" prefix and a query still lead to the file in the folder. A web address fails even
  // though its last part names a file that is there.
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"vars.txt", "loaded true uno 1"},
      {"file:vars.txt?fresh=1", "loaded true uno 1"},
      {"missing.txt", "loaded false undefined"},
      {"../secret.txt", "loaded false undefined"},
      {"http://example.org/vars.txt", "loaded false undefined"},
  };
  for (const auto& [address, arrived] : cases) {
    traces.clear();
    load({{actions(loadVarsScript(address))}});
    // load returns true for the failing addresses too; whether the file came is known only from
    // onLoad's argument.
    EXPECT_EQ(traces, (Lines{"true", "asked"})) << address;
    player.tick();
    EXPECT_EQ(traces, (Lines{"true", "asked", std::string(arrived)})) << address;
    // One more tick shows that onLoad is called once for each request.
    player.tick();
    EXPECT_EQ(traces.size(), 3u) << address;
  }
}

TEST_F(MovieLoadingTest, ALoadAskedForByACallbackWaitsForTheFrameAfter) {
  // onLoad asks for the same file again every time it runs. Were such a request served in the tick
  // that made it, that tick would never end; instead each tick brings one more "loaded" line.
  load({{actions(loadVarsScript("vars.txt", "Push \"vars.txt\", 1, \"this\"\nGetVariable\nPush \"load\"\nCallMethod\nPop"))}});
  player.tick();
  player.tick();
  EXPECT_EQ(traces, (Lines{"true", "asked", "loaded true uno 1", "loaded true uno 1"}));
}

TEST_F(MovieLoadingTest, LoadVariablesSetsTheClipsVariablesOnALaterFrame) {
  const std::string traceA = "Push \"holder\"\nGetVariable\nPush \"a\"\nGetMember\nTrace\n";
  // The trace straight after the request still finds a undefined. The second frame's script finds
  // both variables, so they are set before that script runs.
  load({{sprite(kSprite, {{}}), place(1, kSprite, 0, 0, "holder"),
         actions("Push \"vars.txt\", \"holder\"\nGetVariable\nGetURL2 none, loadTarget, loadVariables\n" + traceA)},
        {actions(traceA + "Push \"holder\"\nGetVariable\nPush \"b\"\nGetMember\nTrace\nStop")}});
  player.tick();
  EXPECT_EQ(traces, (Lines{"undefined", "uno 1", "&"}));
  // The streamed part is evaluated only when the check fails, and then there is a first diagnostic
  // to show.
  EXPECT_TRUE(diagnostics.empty()) << diagnostics.front();
}

// holder, a sprite with a child "inner", placed at x 30; loadMovie("child.swf") on it.
TEST_F(MovieLoadingTest, ALoadedMovieReplacesTheClipsContentsWhichKeepsItsPlaceNameAndMembers) {
  const std::pair<std::string_view, std::string_view> requests[] = {
      {"clip method", "Push \"child.swf\", 1, \"holder\"\nGetVariable\nPush \"loadMovie\"\nCallMethod\nPop\n"},
      {"GetURL2", "Push \"child.swf\", \"holder\"\nGetURL2 none, loadTarget\n"},
  };
  for (const auto& [how, request] : requests) {
    traces.clear();
    // Frame 1 sets kept and asks for the movie, the empty frame 2 leaves it time to arrive, and
    // frame 3 looks at the result. "asked " with nothing after it shows that _url is still an
    // empty string right after the request.
    load({{sprite(kSprite, {{rectangle(kShape, {0, 200, 0, 200}, {1, 2, 3}), place(1, kShape, 0, 0, "inner")}}),
           place(1, kSprite, 30, 0, "holder"),
           actions("Push \"holder\"\nGetVariable\nPush \"kept\", \"yes\"\nSetMember\n" + std::string(request) +
                   traceOfHolder("asked ", "_url"))},
          {},
          {actions(traceOfHolder("inner ", "inner") + traceOfHolder("marker ", "marker") +
                   traceOfHolder("kept ", "kept") + traceOfHolder("url ", "_url") +
                   traceOfHolder("bytes ", "getBytesTotal", true) + "Stop")}});
    player.tick();
    player.tick();
    // getBytesTotal has to give the size of the whole file, which is what childMovie builds.
    const std::string size = std::to_string(childMovie().size());
    EXPECT_EQ(traces, (Lines{"asked ", "child in holder at 30", "inner undefined", "marker from child", "kept yes",
                             "url child.swf", "bytes " + size}))
        << how;
    EXPECT_TRUE(diagnostics.empty()) << how << ": " << diagnostics.front();
  }
}

TEST_F(MovieLoadingTest, UnloadingEmptiesTheClipAndKeepsIt) {
  const std::string_view unloads[] = {
      "Push 0, \"holder\"\nGetVariable\nPush \"unloadMovie\"\nCallMethod\nPop\n",
      "Push \"\", \"holder\"\nGetURL2 none, loadTarget\n",
  };
  for (std::string_view unload : unloads) {
    traces.clear();
    // The next frame still finds holder by name at x 30, since name and place belong to the clip,
    // while its child, width, bytes and frames are gone.
    load({{sprite(kSprite, {{rectangle(kShape, {0, 200, 0, 200}, {1, 2, 3}), place(1, kShape, 0, 0, "inner")}}),
           place(1, kSprite, 30, 0, "holder"), actions(std::string(unload))},
          {actions(traceOfHolder("inner ", "inner") + traceOfHolder("x ", "_x") + traceOfHolder("width ", "_width") +
                   traceOfHolder("bytes ", "getBytesLoaded", true) + traceOfHolder("frames ", "_totalframes") +
                   "Stop")}});
    player.tick();
    EXPECT_EQ(traces, (Lines{"inner undefined", "x 30", "width 0", "bytes 0", "frames 0"})) << unload;
  }
}

TEST_F(MovieLoadingTest, MovieClipLoaderTellsItsListenersHowTheLoadWent) {
  const std::string size = std::to_string(childMovie().size());
  // The child's first frame runs between onLoadComplete and onLoadInit, so an onLoadInit handler
  // can use what that frame set up. A file outside the folder gives the same error as one that
  // does not exist; one that is found but cannot be read as a movie gives another, without an
  // onLoadStart.
  const std::pair<std::string_view, Lines> cases[] = {
      {"child.swf",
       {"onLoadStart holder undefined", "onLoadProgress holder " + size, "onLoadComplete holder undefined",
        "child in holder at 0", "onLoadInit holder undefined"}},
      {"missing.swf", {"onLoadError holder URLNotFound"}},
      {"../outside.swf", {"onLoadError holder URLNotFound"}},
      {"broken.swf", {"onLoadError holder LoadNeverCompleted"}},
  };
  for (const auto& [address, events] : cases) {
    traces.clear();
    load({{sprite(kSprite, {{}}), place(1, kSprite, 0, 0, "holder"), actions(clipLoaderScript(address, "holder"))}});
    player.tick();
    player.tick();
    // loadClip returns true before anything is known of the file, so failing cases begin with it
    // too.
    Lines expected{"true"};
    expected.insert(expected.end(), events.begin(), events.end());
    EXPECT_EQ(traces, expected) << address;
  }
}

// A loads B into its own clip on its first frame; B arrives on the tick that took A to its
// second frame, whose script, queued by then, goes with A.
TEST_F(MovieLoadingTest, TheQueuedScriptsOfAReplacedTimelineDoNotRun) {
  // Frame 1 has no Stop, so that A moves on to frame 2 in the tick that brings B.
  m_root.write("movie/a.swf", bytes({{actions("Push \"A frame 1\"\nTrace\nPush \"b.swf\", 1, \"this\"\n"
                                               "GetVariable\nPush \"loadMovie\"\nCallMethod\nPop")},
                                      {actions("Push \"A frame 2\"\nTrace")}}));
  m_root.write("movie/b.swf", bytes({{actions("Push \"B frame 1\"\nTrace\nStop")}}));
  load({{sprite(kSprite, {{}}), place(1, kSprite, 0, 0, "holder"),
         actions("Push \"a.swf\", \"holder\"\nGetURL2 none, loadTarget\nStop")}});
  player.tick();
  player.tick();
  player.tick();
  EXPECT_EQ(traces, (Lines{"A frame 1", "B frame 1"}));
}

TEST_F(MovieLoadingTest, LoadsPastTheStagesLimitAreRefused) {
  // The limit is given at construction, so this test needs a player of its own; it shares the
  // fixture's folder and lists.
  Player limited(StageLimits{.maxLoadedMovies = 1});
  limited.setTraceSink([this](std::string_view line) { traces.emplace_back(line); });
  limited.setDiagnosticSink([this](std::string_view message) { diagnostics.emplace_back(message); });
  limited.setFileAccess({.movieFolder = m_root / "movie"});
  const std::string twice = clipLoaderScript("child.swf", "holder") + "\n" + clipLoaderScript("child.swf", "holder");
  limited.load(bytes({{sprite(kSprite, {{}}), place(1, kSprite, 0, 0, "holder"), actions(twice)}}));
  limited.tick();
  limited.tick();
  const std::string size = std::to_string(childMovie().size());
  // Both requests are accepted, and the second is refused when its turn comes, although it would
  // replace the first in the same clip. The first goes on undisturbed: its frame script and
  // onLoadInit come after the other's error.
  EXPECT_EQ(traces, (Lines{"true", "true", "onLoadStart holder undefined", "onLoadProgress holder " + size,
                           "onLoadComplete holder undefined", "onLoadError holder LoadNeverCompleted",
                           "child in holder at 0", "onLoadInit holder undefined"}));
  ASSERT_EQ(diagnostics.size(), 1u);
  EXPECT_NE(diagnostics[0].find("refused"), std::string::npos) << diagnostics[0];
}

// Level 0 is the main timeline, which a movie loaded there replaces; no other level is kept.
TEST_F(MovieLoadingTest, MoviesLoadIntoLevelZeroOnly) {
  const std::string_view requests[] = {
      "Push \"child.swf\", \"_level0\"\nGetURL2 none\n",
      "GetURL \"child.swf\", \"_level0\"\n",
      "Push 0, \"child.swf\", 2, \"loadMovieNum\"\nCallFunction\nPop\n",
  };
  for (std::string_view request : requests) {
    traces.clear();
    diagnostics.clear();
    // Each request for level 0 is followed by two for other levels, one by GetURL and one by
    // loadMovieNum, whose level is pushed before the address because it comes second.
    load({{actions(std::string(request) + "GetURL \"child.swf\", \"_level1\"\n" +
                   "Push 2, \"child.swf\", 2, \"loadMovieNum\"\nCallFunction\nPop\nStop")}});
    player.tick();
    // The main timeline has no name, hence the two spaces.
    EXPECT_EQ(traces, (Lines{"child in  at 0"})) << request;
    // This has to stop the test on failure, as the next lines index the list.
    ASSERT_EQ(diagnostics.size(), 2u) << request;
    EXPECT_NE(diagnostics[0].find("_level1"), std::string::npos) << diagnostics[0];
    EXPECT_NE(diagnostics[1].find("_level2"), std::string::npos) << diagnostics[1];
  }
}

TEST_F(MovieLoadingTest, GetUrlOpensNothingAndSaysWhy) {
  load({{actions("GetURL \"http://example.org/\", \"_blank\"\nPush \"FSCommand:quit\", \"\"\nGetURL2 none\nStop")}});
  // Two requests but one message: the FSCommand is not reported.
  ASSERT_EQ(diagnostics.size(), 1u);
  EXPECT_NE(diagnostics[0].find("http://example.org/"), std::string::npos);
}

}  // namespace
}  // namespace quindra::engine
