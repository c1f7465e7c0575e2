#include "player/avm1/TargetPath.h"

#include <algorithm>
#include <charconv>

#include "player/avm1/Object.h"
#include "player/avm1/Runtime.h"
#include "player/avm1/TextCase.h"

namespace quindra::avm1 {
namespace {

constexpr std::string_view kParentStep = "..";
constexpr std::string_view kRoot = "_root";
constexpr std::string_view kParent = "_parent";
constexpr std::string_view kGlobal = "_global";
constexpr std::string_view kThis = "this";
constexpr std::string_view kLevelPrefix = "_level";

Object* step(Runtime& runtime, Object* from, std::string_view name) {
  if (name == kThis) return from;
  if (name == kGlobal) return runtime.global();
  if (name == kParentStep) name = kParent;
  return runtime.getMember(Value::object(from), name).objectOrNull();
}

}  // namespace

Object* resolveTargetPath(Runtime& runtime, Object* base, std::string_view path) {
  Object* current = base;
  if (!current) return nullptr;
  if (path.starts_with('/')) {
    if (Object* root = runtime.getMember(Value::object(current), kRoot).objectOrNull()) current = root;
    path.remove_prefix(1);
  }
  while (!path.empty() && current) {
    if (path.starts_with(kParentStep)) {
      current = step(runtime, current, kParentStep);
      path.remove_prefix(kParentStep.size());
    } else {
      const auto end = path.find_first_of("/.");
      current = step(runtime, current, path.substr(0, end));
      path.remove_prefix(end == std::string_view::npos ? path.size() : end);
    }
    if (path.starts_with('/') || (path.starts_with('.') && !path.starts_with(kParentStep))) path.remove_prefix(1);
  }
  return current;
}

std::optional<VariablePath> splitVariablePath(std::string_view name) {
  // Most names are plain: one look at each character settles it.
  if (std::ranges::none_of(name, [](char c) { return c == ':' || c == '/' || c == '.'; })) return std::nullopt;
  if (const auto colon = name.rfind(':'); colon != std::string_view::npos) {
    return VariablePath{name.substr(0, colon), name.substr(colon + 1)};
  }
  if (name.find('/') != std::string_view::npos) return VariablePath{name, {}};
  if (const auto dot = name.rfind('.'); dot != std::string_view::npos && dot > 0) {
    return VariablePath{name.substr(0, dot), name.substr(dot + 1)};
  }
  return std::nullopt;
}

std::optional<unsigned> levelNumber(std::string_view name) {
  if (name.size() <= kLevelPrefix.size() || !equalsIgnoringCase(name.substr(0, kLevelPrefix.size()), kLevelPrefix)) {
    return std::nullopt;
  }
  const std::string_view digits = name.substr(kLevelPrefix.size());
  unsigned level = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), level);
  if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return level;
}

}  // namespace quindra::avm1
