// An object on the stage: an instance of a character with its place in a display list
// (depth, instance name, matrix, colour transform, visibility). Subclasses add what each
// kind of character does.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "player/engine/CanvasNames.h"
#include "player/engine/ColorTransform.h"
#include "player/engine/DrawList.h"
#include "player/engine/StageContext.h"
#include "player/avm1/HostObject.h"

namespace quindra::engine {

class DisplayContainer;
class MovieClip;

enum class DisplayKind : std::uint8_t { Shape, StaticText, TextField, Button, MovieClip };

// Collects the draw items of a frame and the texts it shows: into list, whose first item and
// text stand at itemBase and textBase of the whole frame's (when one object is drawn again).
class DrawSink {
public:
  explicit DrawSink(DrawList& list, std::size_t itemBase = 0, std::size_t textBase = 0)
      : m_list(list), m_itemBase(itemBase), m_textBase(textBase) {}
  // Where the next item and text go in the whole frame's list.
  std::size_t nextItem() const { return m_itemBase + m_list.items.size(); }
  std::size_t nextText() const { return m_textBase + m_list.texts.size(); }
  // The area of the items from the frame's index first on.
  RectF boundsFrom(std::size_t first) const;
  // outline: of the shape layer the fill belongs to (FillDraw).
  void fill(std::uint64_t owner, std::uint32_t part, const Path& path, Color color, const Transform& toStage,
            const Path* outline = nullptr);
  // localBounds: the area the text may cover, in the run's units.
  void text(std::uint64_t owner, std::uint32_t part, TextRun run, const Transform& toStage, const RectF& localBounds);
  // What a text says, for reading; blank texts are left out.
  void words(std::uint64_t owner, std::uint32_t part, std::string_view text, const Transform& toStage,
             const RectF& localBounds);

private:
  DrawList& m_list;
  std::size_t m_itemBase;
  std::size_t m_textBase;
};

// Where an object's items and texts stand in the frame's lists, and what they cover, as of
// the update that last drew it.
struct DrawnPlace {
  std::size_t firstItem = 0;
  std::size_t itemCount = 0;
  std::size_t firstText = 0;
  std::size_t textCount = 0;
  RectF bounds;             // stage pixels
  bool holdsButton = false;  // a button, or one among what it drew: hit outside bounds too
};

class DisplayObject : public std::enable_shared_from_this<DisplayObject> {
public:
  DisplayObject(StageContext& context, DisplayKind kind, std::uint16_t characterId, int nesting);
  virtual ~DisplayObject();
  DisplayObject(const DisplayObject&) = delete;
  DisplayObject& operator=(const DisplayObject&) = delete;

  DisplayKind kind() const { return m_kind; }
  StageContext& context() const { return m_context; }
  // Unique among the player's objects; draw items are matched by it.
  std::uint64_t serial() const { return m_serial; }
  std::uint16_t characterId() const { return m_characterId; }
  int nesting() const { return m_nesting; }

  DisplayContainer* parent() const { return m_parent; }
  // The nearest clip above: the timeline whose variables a field inside it reads.
  MovieClip* parentClip() const;
  std::int32_t depth() const { return m_depth; }
  const std::string& name() const { return m_name; }
  void setName(std::string name);

  // Local twips to the parent's twips.
  const Transform& matrix() const { return m_matrix; }
  // A matrix of another linear part forgets the scales and rotation a script gave.
  void setMatrix(const Transform& matrix);
  // The scales and rotation a script last gave the object, which its matrix cannot tell
  // apart (a negative scale or a half turn); nullopt once the matrix was set otherwise.
  struct LinearParts {
    double xScale = 1;
    double yScale = 1;
    double degrees = 0;
  };
  const std::optional<LinearParts>& linearParts() const { return m_linearParts; }
  void setLinearParts(const LinearParts& parts) { m_linearParts = parts; }
  const ColorTransform& colorTransform() const { return m_colorTransform; }
  void setColorTransform(const ColorTransform& transform);
  bool isVisible() const { return m_visible; }
  void setVisible(bool visible);
  // A mask layer (PlaceObject2's clip depth). Masks are not applied: a mask is not drawn.
  std::optional<std::uint16_t> clipDepth() const { return m_clipDepth; }
  void setClipDepth(std::optional<std::uint16_t> clipDepth);

  // Set once a script changed the position, scale or rotation: from then on the timeline
  // no longer moves the object.
  bool isTransformScripted() const { return m_transformScripted; }
  void markTransformScripted() { m_transformScripted = true; }
  // The frame whose PlaceObject2 made the object; nullopt for objects made by scripts.
  std::optional<std::size_t> placedFrame() const { return m_placedFrame; }
  void setPlacedFrame(std::optional<std::size_t> frame) { m_placedFrame = frame; }
  // The tick during which the object came onto the stage.
  std::uint64_t bornTick() const { return m_bornTick; }

  // Off the display list: scripts and events no longer reach it.
  bool isRemoved() const { return m_removed; }

  // What scripts see this object through; the scripting side makes it on first use, and
  // it lives as long as the object.
  const std::shared_ptr<avm1::HostObject>& scriptObject() const { return m_scriptObject; }
  void setScriptObject(std::shared_ptr<avm1::HostObject> object) { m_scriptObject = std::move(object); }

  // Local twips to stage pixels.
  Transform toStage() const;
  // Called once the object is in its parent's display list.
  virtual void onPlaced() {}
  // Adds what the object shows; toStage and colors already include its own matrix and
  // colour transform.
  virtual void draw(DrawSink& sink, const Transform& toStage, const ColorTransform& colors) = 0;
  // The area it covers in its own twips (what its _width and _height measure); empty for
  // none.
  virtual RectF localBounds() const { return {}; }
  // Where the pointer hits the object beyond what it draws, stage pixels (toStage as for draw).
  virtual RectF hitAreaBeyondDrawing(const Transform& /*toStage*/) const { return {}; }

  // --- The retained display. Whatever changes what an object shows marks it changed (every
  // setter of a property that draw() reads does); an update draws again only the changed
  // objects, reaching them through the marks their containers carry.
  void markChanged();
  // Shows differently since it was last drawn (or was never drawn).
  bool isChanged() const { return m_changed; }
  // Something inside it is changed.
  bool hasChangeInside() const { return m_changeInside; }
  // draw(), noting where its items and texts went; the object and all it drew are unchanged
  // from then on.
  void drawInto(DrawSink& sink, const Transform& toStage, const ColorTransform& colors);
  const DrawnPlace& drawnPlace() const { return m_drawn; }
  // For an update that went inside: what the object's drawn children cover now, and no mark
  // left of the changes inside.
  void noteRedrawnInside(const RectF& bounds, bool holdsButton);

protected:
  friend class DisplayContainer;
  virtual void markRemoved() { m_removed = true; }
  // Whether, taken off its display list, the object stays in it, off the stage, until its
  // onUnload has run.
  virtual bool staysForUnload() const { return false; }

private:
  // What the container keeps of how its children were drawn no longer holds for this one.
  void tellParentOfNewBounds(const DrawnPlace& before);
  // Puts the object among its container's marked children, once until it is drawn again.
  void listMarkInParent();

  StageContext& m_context;
  DisplayKind m_kind;
  std::uint64_t m_serial;
  std::uint16_t m_characterId;
  int m_nesting;
  DisplayContainer* m_parent = nullptr;
  std::int32_t m_depth = 0;
  std::string m_name;
  Transform m_matrix;
  std::optional<LinearParts> m_linearParts;
  ColorTransform m_colorTransform;
  bool m_visible = true;
  std::optional<std::uint16_t> m_clipDepth;
  bool m_transformScripted = false;
  std::optional<std::size_t> m_placedFrame;
  std::uint64_t m_bornTick;
  bool m_removed = false;
  std::shared_ptr<avm1::HostObject> m_scriptObject;
  bool m_changed = true;
  bool m_changeInside = false;
  bool m_markListed = false;  // among the parent's marked children
  DrawnPlace m_drawn;
};

}  // namespace quindra::engine
