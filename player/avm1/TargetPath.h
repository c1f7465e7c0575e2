#pragma once

#include <optional>
#include <string_view>

namespace quindra::avm1 {

class Object;
class Runtime;

// The clip a target path names, starting from base: "kid", "kid.grandkid", "_root.tCell",
// "/kid/grandkid" (from the root), "../sibling", "_parent", "this", "_global". Each step is
// a member lookup, so the host object decides what _root, _parent and children are.
// nullptr when a step finds no object.
Object* resolveTargetPath(Runtime& runtime, Object* base, std::string_view path);

// The number of a level named "_level" and digits, its prefix in any case; nullopt for any
// other value.
std::optional<unsigned> levelNumber(std::string_view name);

// A variable named by path: "_root.colTxt" and "/kid:score" name the variable after the
// last '.' or ':' on the target before it; "/kid" names the clip itself (variable empty).
struct VariablePath {
  std::string_view target;
  std::string_view variable;
};
// nullopt for a plain name without '.', ':' or '/'.
std::optional<VariablePath> splitVariablePath(std::string_view name);

}  // namespace quindra::avm1
