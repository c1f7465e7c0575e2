// quindra_atspi_probe PID: prints what a screen reader gets from the application of process
// PID through AT-SPI, one accessible object a line, depth first, fields separated by tabs:
//   depth, role, name, description, has-text (0 or 1), text, states, x,y,width,height on the
//   screen, the names of the objects it is labelled by (joined by '|').
// Tabs, line breaks and backslashes inside a field are written as \t, \n and \\.
// Exit code 0 when the application was found, 2 when no such application is registered (yet),
// 1 on a usage error. A separate process for each look, so that every look talks to the
// accessibility bus of the session it was started in, with nothing cached from earlier.
#include <atspi/atspi.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int kMethodTimeoutMs = 10000;
constexpr int kStartupTimeoutMs = 30000;
constexpr int kMaxDepth = 32;
constexpr int kExitNotFound = 2;

std::string escaped(const char* text) {
  std::string out;
  for (const char* c = text ? text : ""; *c; ++c) {
    switch (*c) {
      case '\\': out += "\\\\"; break;
      case '\t': out += "\\t"; break;
      case '\n': out += "\\n"; break;
      default: out += *c;
    }
  }
  return out;
}

// Takes a string that libatspi hands over and frees it.
std::string take(gchar* text) {
  std::string out = escaped(text);
  g_free(text);
  return out;
}

std::string statesOf(AtspiAccessible* object) {
  struct Named {
    AtspiStateType state;
    const char* name;
  };
  static const Named kStates[] = {
      {ATSPI_STATE_FOCUSED, "focused"},     {ATSPI_STATE_FOCUSABLE, "focusable"},
      {ATSPI_STATE_SHOWING, "showing"},     {ATSPI_STATE_VISIBLE, "visible"},
      {ATSPI_STATE_ENABLED, "enabled"},     {ATSPI_STATE_EDITABLE, "editable"},
      {ATSPI_STATE_ACTIVE, "active"},
  };
  AtspiStateSet* set = atspi_accessible_get_state_set(object);
  std::string out;
  for (const Named& named : kStates) {
    if (set && atspi_state_set_contains(set, named.state)) out += (out.empty() ? "" : ",") + std::string(named.name);
  }
  if (set) g_object_unref(set);
  return out;
}

std::string extentsOf(AtspiAccessible* object) {
  AtspiComponent* component = atspi_accessible_get_component_iface(object);
  if (!component) return "";
  GError* error = nullptr;
  AtspiRect* rect = atspi_component_get_extents(component, ATSPI_COORD_TYPE_SCREEN, &error);
  g_object_unref(component);
  if (!rect) {
    g_clear_error(&error);
    return "";
  }
  std::string out = std::to_string(rect->x) + "," + std::to_string(rect->y) + "," + std::to_string(rect->width) + "," +
                    std::to_string(rect->height);
  g_free(rect);
  return out;
}

std::string labelledBy(AtspiAccessible* object) {
  GError* error = nullptr;
  GArray* relations = atspi_accessible_get_relation_set(object, &error);
  g_clear_error(&error);
  if (!relations) return "";
  std::string out;
  for (guint i = 0; i < relations->len; ++i) {
    AtspiRelation* relation = g_array_index(relations, AtspiRelation*, i);
    if (atspi_relation_get_relation_type(relation) == ATSPI_RELATION_LABELLED_BY) {
      for (gint t = 0; t < atspi_relation_get_n_targets(relation); ++t) {
        AtspiAccessible* target = atspi_relation_get_target(relation, t);
        if (!out.empty()) out += "|";
        out += take(atspi_accessible_get_name(target, nullptr));
        g_object_unref(target);
      }
    }
    g_object_unref(relation);
  }
  g_array_free(relations, TRUE);
  return out;
}

void dump(AtspiAccessible* object, int depth) {
  GError* error = nullptr;
  std::string line = std::to_string(depth);
  line += "\t" + take(atspi_accessible_get_role_name(object, &error));
  g_clear_error(&error);
  line += "\t" + take(atspi_accessible_get_name(object, &error));
  g_clear_error(&error);
  line += "\t" + take(atspi_accessible_get_description(object, &error));
  g_clear_error(&error);
  if (AtspiText* text = atspi_accessible_get_text_iface(object)) {
    line += "\t1\t" + take(atspi_text_get_text(text, 0, -1, &error));
    g_clear_error(&error);
    g_object_unref(text);
  } else {
    line += "\t0\t";
  }
  line += "\t" + statesOf(object) + "\t" + extentsOf(object) + "\t" + labelledBy(object);
  std::printf("%s\n", line.c_str());

  if (depth >= kMaxDepth) return;
  const gint count = atspi_accessible_get_child_count(object, &error);
  g_clear_error(&error);
  for (gint i = 0; i < count; ++i) {
    AtspiAccessible* child = atspi_accessible_get_child_at_index(object, i, &error);
    g_clear_error(&error);
    if (!child) continue;
    dump(child, depth + 1);
    g_object_unref(child);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: quindra_atspi_probe PID\n");
    return 1;
  }
  const guint pid = static_cast<guint>(std::strtoul(argv[1], nullptr, 10));
  if (atspi_init() < 0) {
    std::fprintf(stderr, "quindra_atspi_probe: no accessibility bus\n");
    return kExitNotFound;
  }
  atspi_set_timeout(kMethodTimeoutMs, kStartupTimeoutMs);

  int status = kExitNotFound;
  AtspiAccessible* desktop = atspi_get_desktop(0);
  const gint count = atspi_accessible_get_child_count(desktop, nullptr);
  for (gint i = 0; i < count && status != 0; ++i) {
    AtspiAccessible* application = atspi_accessible_get_child_at_index(desktop, i, nullptr);
    if (!application) continue;
    if (atspi_accessible_get_process_id(application, nullptr) == pid) {
      dump(application, 0);
      status = 0;
    }
    g_object_unref(application);
  }
  g_object_unref(desktop);
  std::fflush(stdout);
  atspi_exit();
  return status;
}
