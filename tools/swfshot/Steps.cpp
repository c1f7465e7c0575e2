#include "tools/swfshot/Steps.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <array>
#include <cmath>

#include "player/avm1/Utf16.h"
#include "tools/swfshot/KeyNames.h"

namespace quindra::swfshot {

namespace {

struct PointerName {
  const char* key;
  PointerStep::Action action;
};

constexpr std::array kPointerSteps = {
    PointerName{"move", PointerStep::Action::Move},
    PointerName{"down", PointerStep::Action::Down},
    PointerName{"up", PointerStep::Action::Up},
    PointerName{"click", PointerStep::Action::Click},
};

// A wait plays every frame it covers; beyond this a run would take longer than is useful.
constexpr int kMaxWaitMilliseconds = 3'600'000;  // an hour
// How long the reference player holds each key a "type" step presses.
constexpr double kDefaultTypeDelayMilliseconds = 30;
// Keys held this long add up to more than an hour long before a text of any useful length.
constexpr double kMaxTypeDelayMilliseconds = 60'000;
constexpr qsizetype kMaxTypedCharacters = 10'000;

[[noreturn]] void fail(qsizetype index, const std::string& what) {
  throw StepError("step " + std::to_string(index + 1) + ": " + what);
}

bool isFinite(const QJsonValue& value) { return value.isDouble() && std::isfinite(value.toDouble()); }

canvas::Point pointOf(const QJsonValue& value, qsizetype index, const char* key) {
  const QJsonArray xy = value.toArray();
  if (!value.isArray() || xy.size() != 2 || !isFinite(xy[0]) || !isFinite(xy[1])) {
    fail(index, std::string("\"") + key + "\" needs [x, y], two numbers in stage pixels");
  }
  return {xy[0].toDouble(), xy[1].toDouble()};
}

// A name that stays inside the output folder and makes a file of its own.
bool isPlainFileName(const QString& name) {
  return !name.isEmpty() && name != "." && name != ".." && !name.contains('/') && !name.contains('\\') &&
         !name.contains(QChar(0));
}

KeyStep typeStep(const QJsonObject& object, qsizetype index) {
  const QJsonValue text = object.value("type");
  if (!text.isString() || text.toString().size() > kMaxTypedCharacters) {
    fail(index, "\"type\" needs a text of at most " + std::to_string(kMaxTypedCharacters) + " characters");
  }
  KeyStep step;
  step.holdMilliseconds = kDefaultTypeDelayMilliseconds;
  if (object.contains("delay")) {
    const QJsonValue delay = object.value("delay");
    if (!isFinite(delay) || delay.toDouble() < 0 || delay.toDouble() > kMaxTypeDelayMilliseconds) {
      fail(index, "\"delay\" needs a number of milliseconds from 0 to " + std::to_string(int(kMaxTypeDelayMilliseconds)));
    }
    step.holdMilliseconds = delay.toDouble();
  }
  for (char16_t character : avm1::toUtf16(text.toString().toStdString())) step.keys.push_back(keyTyping(character));
  return step;
}

Step stepOf(const QJsonValue& value, qsizetype index) {
  const QJsonObject object = value.toObject();
  if (value.isObject() && object.contains("type") && (object.size() == 1 || (object.size() == 2 && object.contains("delay")))) {
    return typeStep(object, index);
  }
  if (!value.isObject() || object.size() != 1) fail(index, "a step is an object with exactly one member");
  const QString key = object.begin().key();
  const QJsonValue argument = object.begin().value();
  for (const PointerName& pointer : kPointerSteps) {
    if (key == QLatin1String(pointer.key)) return PointerStep{pointer.action, pointOf(argument, index, pointer.key)};
  }
  if (key == "wait") {
    if (!isFinite(argument) || argument.toDouble() < 0 || argument.toDouble() > kMaxWaitMilliseconds) {
      fail(index, "\"wait\" needs a number of milliseconds from 0 to " + std::to_string(kMaxWaitMilliseconds));
    }
    return WaitStep{argument.toDouble()};
  }
  if (key == "shot") {
    if (!argument.isString() || !isPlainFileName(argument.toString())) {
      fail(index, "\"shot\" needs a picture name, a plain file name without folders");
    }
    return ShotStep{argument.toString().toStdString()};
  }
  if (key == "key") {
    const auto stroke = argument.isString() ? keyNamed(argument.toString().toStdString()) : std::nullopt;
    if (!stroke) fail(index, "\"key\" needs a key name: a character, Enter, Tab, ArrowLeft, F1 ...");
    return KeyStep{{*stroke}, 0};
  }
  fail(index, "unknown step \"" + key.toStdString() + "\" (known: move, down, up, click, wait, shot, key, type)");
}

}  // namespace

std::vector<Step> parseSteps(const QByteArray& json) {
  QJsonParseError error;
  const QJsonDocument document = QJsonDocument::fromJson(json, &error);
  if (error.error != QJsonParseError::NoError) {
    throw StepError("not JSON: " + error.errorString().toStdString() + " at character " +
                    std::to_string(error.offset));
  }
  QJsonArray list;
  if (document.isArray()) {
    list = document.array();
  } else if (document.object().value("steps").isArray()) {
    list = document.object().value("steps").toArray();
  } else {
    throw StepError("expected an array of steps, or an object with a \"steps\" array");
  }
  std::vector<Step> steps;
  steps.reserve(static_cast<std::size_t>(list.size()));
  for (qsizetype i = 0; i < list.size(); ++i) steps.push_back(stepOf(list[i], i));
  return steps;
}

}  // namespace quindra::swfshot
