// The character format of a text field's text: each member set or left open. A field keeps
// one format per stretch of its text (FormatRuns) and the one new text takes.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace quindra::engine {

struct TextFormat {
  std::optional<std::string> font;
  std::optional<double> size;   // points
  std::optional<double> color;  // 0xRRGGBB
  std::optional<bool> bold;
  std::optional<bool> italic;
  std::optional<bool> underline;
  std::optional<std::string> url;
  std::optional<std::string> target;
  std::optional<std::string> align;  // "left", "center", "right" or "justify"
  std::optional<double> leftMargin;
  std::optional<double> rightMargin;
  std::optional<double> indent;
  std::optional<double> leading;
  std::optional<double> blockIndent;
  std::optional<bool> bullet;
  std::optional<std::vector<double>> tabStops;
  bool operator==(const TextFormat&) const = default;

  // The members over sets, the others kept.
  void apply(const TextFormat& over);
  // Keeps the members other holds the same, leaves the others open.
  void keepShared(const TextFormat& other);
};

// Formats over a text, in stretches of UTF-16 units that add up to its length.
class FormatRuns {
public:
  // One stretch of the whole text.
  void reset(std::size_t length, const TextFormat& format);
  std::size_t length() const { return m_length; }
  // Applies format to the units from begin up to end, kept within the text.
  void apply(std::size_t begin, std::size_t end, const TextFormat& format);
  // What the units from begin up to end share; nullopt when the range holds none of the text.
  std::optional<TextFormat> shared(std::size_t begin, std::size_t end) const;
  // The format of the first unit, or nullopt for an empty text.
  std::optional<TextFormat> first() const;

private:
  struct Run {
    std::size_t length;
    TextFormat format;
  };
  // Splits so that a run starts at index; the index of that run.
  std::size_t splitAt(std::size_t index);
  void mergeNeighbours();

  std::vector<Run> m_runs;
  std::size_t m_length = 0;
};

}  // namespace quindra::engine
