// Fuzz target over the SWF reader and the AVM1 disassembler. Any input either fails
// with a FormatError or reads into a movie that writes, reads back equal and writes
// the same bytes again. The input itself, and every action block of a movie read from
// it, go through the disassembler, whose text must assemble back to the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <variant>
#include <vector>

#include "player/avm1/Assembler.h"
#include "player/avm1/Disassembler.h"
#include "player/swf/Reader.h"
#include "player/swf/Writer.h"

namespace {

using namespace quindra::swf;

void checkDisassembly(std::span<const std::uint8_t> actions) {
  const std::string text = quindra::avm1::disassemble(actions);
  const std::vector<std::uint8_t> bytes = quindra::avm1::assemble(text);
  if (!std::equal(bytes.begin(), bytes.end(), actions.begin(), actions.end())) std::abort();
}

void checkActionBlocks(const std::vector<Tag>& tags) {
  for (const Tag& tag : tags) {
    if (const auto* action = std::get_if<DoAction>(&tag)) {
      checkDisassembly(action->actions);
    } else if (const auto* button = std::get_if<DefineButton2>(&tag)) {
      for (const auto& condition : button->actions) checkDisassembly(condition.actions);
    } else if (const auto* sprite = std::get_if<DefineSprite>(&tag)) {
      checkActionBlocks(sprite->tags);
    }
  }
}

void checkRoundTrip(const Movie& movie) {
  const auto written = writeMovie(movie);
  Movie again = readMovie(written);
  again.header.fileLength = movie.header.fileLength;
  // What the reader forgave (a sprite without its End, bytes to spare) the writer writes
  // whole, so only the first reading warns.
  again.warnings = movie.warnings;
  if (!(again == movie)) std::abort();
  if (writeMovie(again) != written) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> input(data, size);
  checkDisassembly(input);
  try {
    const Movie movie = readMovie(input);
    checkRoundTrip(movie);
    checkActionBlocks(movie.tags);
  } catch (const FormatError&) {
    // Rejected input is fine; crashes, hangs and sanitizer reports are not.
  }
  return 0;
}
