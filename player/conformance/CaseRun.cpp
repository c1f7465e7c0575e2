/*
 * Plays a movie through the engine, collects what it prints and compares that with an expected
 * trace. playCase gathers the sink's output in one string and passes it to splitTraceLines only
 * after the last input step, and firstDifference then sets two such line lists side by side. The
 * sink is set before load, because loading already runs the first frame and that frame may print.
 */
#include "player/conformance/CaseRun.h"

#include <algorithm>

#include "player/engine/LoadError.h"
#include "player/engine/Player.h"

namespace quindra::conformance {

CaseRun playCase(std::span<const std::uint8_t> movie, std::size_t framesToPlay,
                 const std::vector<InputStep>& input) {
  CaseRun run;
  std::string printed;
  engine::Player player;
  // A carriage return in a traced line ends a line of the log, as a line feed does: the
  // log of "a\r" is "a", then an empty line.
  player.setTraceSink([&](std::string_view line) {
    const std::size_t start = printed.size();
    printed += line;
    // Only the part just appended is searched, so earlier output is not scanned again on each
    // trace.
    std::replace(printed.begin() + static_cast<std::ptrdiff_t>(start), printed.end(), '\r', '\n');
    printed += '\n';
  });
  try {
    player.load(movie);
  } catch (const engine::LoadError& error) {
    run.refused = error.what();
    // Anything printed before the refusal is dropped: trace stays empty whenever refused is set.
    return run;
  }
  // Counting starts at 1 because load has shown the first frame: for 5 frames there are 4 ticks.
  for (std::size_t frame = 1; frame < framesToPlay; ++frame) player.tick();
  for (const InputStep& step : input) {
    if (step.kind == InputStep::Kind::Key) {
      const engine::KeyStroke key{step.keyCode, step.keyAscii};
      player.keyDown(key);
      player.keyUp(key);
      continue;
    }
    const engine::Point where{static_cast<double>(step.x), static_cast<double>(step.y)};
    player.mouseMove(where);
    if (step.kind == InputStep::Kind::Click) {
      player.mouseDown(where);
      player.mouseUp(where);
    }
  }
  run.trace = splitTraceLines(printed);
  return run;
}

TraceLines splitTraceLines(std::string_view text) {
  TraceLines lines;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t end = std::min(text.find_first_of("\r\n", at), text.size());
    lines.emplace_back(text.substr(at, end - at));
    if (end == text.size()) break;
    // A \r\n pair is one break: in "a\r\nb" the break is at 1 and the next line starts at 3.
    const bool crlf = text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n';
    at = end + (crlf ? 2 : 1);
  }
  return lines;
}

std::optional<std::string> firstDifference(const TraceLines& expected, const TraceLines& printed) {
  const std::size_t common = std::min(expected.size(), printed.size());
  for (std::size_t i = 0; i < common; ++i) {
    if (expected[i] != printed[i]) {
      return "line " + std::to_string(i + 1) + ": expected \"" + expected[i] + "\", printed \"" + printed[i] + "\"";
    }
  }
  if (expected.size() > common) {
    return "line " + std::to_string(common + 1) + ": expected \"" + expected[common] + "\", printed nothing more";
  }
  if (printed.size() > common) {
    return "line " + std::to_string(common + 1) + ": expected nothing more, printed \"" + printed[common] + "\"";
  }
  return std::nullopt;
}

}  // namespace quindra::conformance
