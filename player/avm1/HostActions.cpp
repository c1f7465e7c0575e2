// Actions the player carries out: the timeline actions and clip operations, which go to the
// host object of the current target, and trace, random numbers and the timer, which go to
// the runtime. What the player does not support (sound, quality, network, dragging) is
// skipped after popping its operands.
#include "player/avm1/Executor.h"

#include <cmath>
#include <limits>

#include "player/avm1/Conversions.h"
#include "player/avm1/Decoder.h"
#include "player/avm1/NumberText.h"
#include "player/avm1/TargetPath.h"
#include "player/avm1/builtins/Loading.h"

namespace quindra::avm1 {
namespace {

constexpr int kConstraintValues = 4;  // StartDrag's rectangle
constexpr std::string_view kUndefinedWord = "undefined";

// GotoFrame2 and the like: a frame number counted from 1, a label, or "target:frame".
void gotoFrameValue(Executor& x, const Value& frame, bool play, int bias) {
  Runtime& runtime = x.runtime();
  auto host = x.targetHost();
  std::string label;
  if (frame.isString()) {
    label = frame.asString();
    if (const auto colon = label.rfind(':'); colon != std::string::npos) {
      host = Executor::hostOf(resolveTargetPath(runtime, x.timeline(), std::string_view(label).substr(0, colon)));
      label.erase(0, colon + 1);
    }
  }
  if (!host) return;
  const double number = frame.isString() ? stringToNumber(label) : toNumber(runtime, frame);
  if (std::isnan(number)) {
    host->gotoLabel(label, play);
  } else {
    const double index = std::floor(number) - 1 + bias;
    if (index >= 0 && index <= std::numeric_limits<std::int32_t>::max()) {
      host->gotoFrame(static_cast<std::int32_t>(index), play);
    }
  }
}

void setTarget(Frame& frame, Object* target) {
  frame.timelineTarget = target;
  frame.scope[frame.timelineIndex] = target ? target : frame.originalTarget;
}

// WaitForFrame's skip: steps over count whole action records.
void skipActions(const Frame& frame, std::size_t count, std::size_t& next, std::size_t end) {
  for (std::size_t i = 0; i < count && next < end; ++i) {
    const DecodeResult decoded = decodeAction(frame.bytes.first(end), next);
    const auto* action = std::get_if<Action>(&decoded);
    next = action ? next + action->size : end;
  }
}

constexpr std::string_view kFsCommandPrefix = "FSCommand:";

}  // namespace

void Executor::hostAction(ActionStep& step) {
  const Action& action = step.action;
  Runtime& rt = m_runtime;
  switch (action.code) {
    // --- Timeline (SWF 3)
    case ActionCode::NextFrame:
      if (auto host = targetHost()) host->nextFrame();
      return;
    case ActionCode::PreviousFrame:
      if (auto host = targetHost()) host->previousFrame();
      return;
    case ActionCode::Play:
      if (auto host = targetHost()) host->play();
      return;
    case ActionCode::Stop:
      if (auto host = targetHost()) host->stop();
      return;
    case ActionCode::GotoFrame:
      if (auto host = targetHost()) host->gotoFrame(std::get<GotoFrameOperands>(action.operands).frame, false);
      return;
    case ActionCode::GoToLabel:
      if (auto host = targetHost()) host->gotoLabel(std::get<StringOperands>(action.operands).value, false);
      return;
    case ActionCode::GotoFrame2: {
      const auto& ops = std::get<GotoFrame2Operands>(action.operands);
      gotoFrameValue(*this, pop(), ops.play, ops.sceneBias.value_or(0));
      return;
    }
    case ActionCode::WaitForFrame: {
      const auto& ops = std::get<WaitForFrameOperands>(action.operands);
      auto host = targetHost();
      if (host && !host->isFrameLoaded(ops.frame)) skipActions(m_frame, ops.skipCount, step.next, step.end);
      return;
    }
    case ActionCode::WaitForFrame2:
      pop();  // every frame of a movie in memory is loaded
      return;
    case ActionCode::SetTarget: {
      const std::string& path = std::get<StringOperands>(action.operands).value;
      setTarget(m_frame, path.empty() ? m_frame.originalTarget : resolveTargetPath(rt, m_frame.originalTarget, path));
      return;
    }
    case ActionCode::SetTarget2: {
      const Value target = pop();
      const bool reset = target.isString() && target.asString().empty();
      setTarget(m_frame, reset ? m_frame.originalTarget : targetFromValue(target));
      return;
    }
    case ActionCode::ToggleQuality:
    case ActionCode::StopSounds:
      return;
    case ActionCode::GetURL: {
      const auto& ops = std::get<GetUrlOperands>(action.operands);
      requestUrl(ops.url, Value::string(ops.target), {});
      return;
    }
    case ActionCode::GetURL2: {
      const Value target = pop();
      const std::string url = popString();
      requestUrl(url, target, std::get<GetUrl2Operands>(action.operands));
      return;
    }
    case ActionCode::Call:
      pop();  // running another frame's actions is not supported
      return;

    // --- Clips and the player's services
    case ActionCode::CloneSprite: {
      const double depth = popNumber();
      const std::string name = popString();
      if (auto host = hostOf(targetFromValue(pop()))) host->duplicate(name, doubleToInt32(depth));
      return;
    }
    case ActionCode::RemoveSprite:
      if (auto host = hostOf(targetFromValue(pop()))) host->remove();
      return;
    case ActionCode::StartDrag: {
      pop();  // target
      pop();  // lock centre
      if (toBoolean(m_runtime, pop())) {
        for (int i = 0; i < kConstraintValues; ++i) pop();  // left, top, right, bottom
      }
      return;  // dragging is not supported
    }
    case ActionCode::EndDrag:
      return;
    case ActionCode::Trace: {
      // trace writes undefined as the word in every version, though ToString gives "" before SWF 7.
      const Value value = pop();
      rt.trace(value.isUndefined() ? std::string(kUndefinedWord) : toString(rt, value));
      return;
    }
    case ActionCode::RandomNumber: {
      const double limit = std::floor(popNumber());
      push(Value::number(limit > 0 ? std::floor(rt.nextRandom() * limit) : 0));
      return;
    }
    case ActionCode::GetTime:
      push(Value::number(rt.timerMilliseconds()));
      return;
    default:
      misdispatched(action, "host");
  }
}

// fscommand travels as a GetURL of its own scheme and is the host's concern, not a page.
void Executor::requestUrl(const std::string& url, const Value& target, const GetUrl2Operands& kind) {
  if (kind.loadVariables) {
    Object* into = targetFromValue(target);
    loadVariablesInto(m_runtime, url, into ? Value::object(into) : Value::undefined());
  } else if (kind.loadTarget) {
    Object* into = targetFromValue(target);
    m_runtime.loads().requestMovie(url, into ? Value::object(into) : Value::undefined());
  } else if (target.isString() && levelNumber(target.asString())) {
    m_runtime.loads().requestMovie(url, target);
  } else if (!url.starts_with(kFsCommandPrefix)) {
    refuseGetUrl(m_runtime, url);
  }
}

}  // namespace quindra::avm1
