// Reads a SWF file with the independent parser and prints one canonical line per tag
// (and per nested sprite tag, indented), for comparison with our reader's view.
// Usage: node summarize.mjs NODE_PREFIX FILE.swf
import fs from "node:fs";
import path from "node:path";
import { createRequire } from "node:module";
import { pathToFileURL } from "node:url";

const [prefix, file] = process.argv.slice(2);
if (!prefix || !file) {
  console.error("usage: node summarize.mjs NODE_PREFIX FILE.swf");
  process.exit(2);
}
const require = createRequire(path.join(path.resolve(prefix), "package.json"));
const load = (name) => import(pathToFileURL(require.resolve(name)).href);
const { parseSwf } = await load("swf-parser");
const { TagType, ShapeRecordType, FillStyleType } = await load("swf-types");

const fixed = (v) => (v === undefined ? "-" : String(v.epsilons));
const rect = (r) => `[${r.xMin},${r.xMax},${r.yMin},${r.yMax}]`;
const rgb = (c) => (c === undefined ? "-" : `#${[c.r, c.g, c.b].map((x) => x.toString(16).padStart(2, "0")).join("")}`);
const rgba = (c) => (c === undefined ? "-" : `${rgb(c)}/${c.a}`);
const matrix = (m) =>
  m === undefined
    ? "-"
    : `m(${fixed(m.scaleX)},${fixed(m.scaleY)},${fixed(m.rotateSkew0)},${fixed(m.rotateSkew1)},${m.translateX},${m.translateY})`;
const cxform = (c) =>
  c === undefined
    ? "-"
    : `cx(${[c.redMult, c.greenMult, c.blueMult, c.alphaMult].map(fixed).join(",")};${[c.redAdd, c.greenAdd, c.blueAdd, c.alphaAdd].join(",")})`;
const bytes = (b) => Array.from(b, (x) => x.toString(16).padStart(2, "0")).join("");
const opt = (v) => (v === undefined ? "-" : String(v));
const u16 = (v) => (v & 0xffff).toString();

function fill(f) {
  switch (f.type) {
    case FillStyleType.Solid: return `solid${rgb(f.color)}`;
    case FillStyleType.LinearGradient:
    case FillStyleType.RadialGradient:
      return `${f.type === FillStyleType.LinearGradient ? "linear" : "radial"}${matrix(f.matrix)}` +
        f.gradient.colors.map((c) => `${c.ratio}${rgb(c.color)}`).join("");
    case FillStyleType.Bitmap: return `bitmap${f.bitmapId}${matrix(f.matrix)}`;
    default: return `fill?${f.type}`;
  }
}
const line = (l) => `${l.width}${rgb(l.fill.color)}`;
const styles = (s) => `fills[${s.fill.map(fill).join(" ")}] lines[${s.line.map(line).join(" ")}]`;

function records(list) {
  return list.map((r) => {
    if (r.type === ShapeRecordType.Edge) {
      return r.controlDelta === undefined
        ? `L${r.delta.x},${r.delta.y}`
        : `C${r.controlDelta.x},${r.controlDelta.y},${r.delta.x},${r.delta.y}`;
    }
    let s = "S";
    if (r.moveTo !== undefined) s += `m${r.moveTo.x},${r.moveTo.y}`;
    if (r.leftFill !== undefined) s += `f0=${r.leftFill}`;
    if (r.rightFill !== undefined) s += `f1=${r.rightFill}`;
    if (r.lineStyle !== undefined) s += `l=${r.lineStyle}`;
    if (r.newStyles !== undefined) s += `{${styles(r.newStyles)}}`;
    return s;
  }).join(" ");
}

const flags = (object, names) => names.filter((n) => object[n]).join(",") || "none";

function summarize(tag, out, indent) {
  const name = TagType[tag.type];
  const say = (text) => out.push(`${indent}${name} ${text}`.trimEnd());
  switch (tag.type) {
    case TagType.SetBackgroundColor: return say(rgb(tag.color));
    case TagType.FrameLabel: return say(`${JSON.stringify(tag.name)} anchor=${tag.isAnchor}`);
    case TagType.DoAction: return say(bytes(tag.actions));
    case TagType.DoInitAction: return say(`sprite=${tag.spriteId} ${bytes(tag.actions)}`);
    case TagType.ExportAssets: return say(tag.assets.map((a) => `${a.id}:${JSON.stringify(a.name)}`).join(","));
    case TagType.ShowFrame: return say("");
    case TagType.RemoveObject: return say(`depth=${tag.depth}`);
    case TagType.RawBody: return say(`code=${tag.code} ${bytes(tag.data)}`);
    case TagType.DefineShape:
      return say(`id=${tag.id} ${rect(tag.bounds)} ${styles(tag.shape.initialStyles)} ${records(tag.shape.records)}`);
    case TagType.DefineFont: {
      say(`id=${tag.id} ${JSON.stringify(tag.fontName)} ` +
        `${flags(tag, ["isBold", "isItalic", "isAnsi", "isSmall", "isShiftJis"])} lang=${tag.language} ` +
        `codes=${(tag.codeUnits ?? []).join(",")}`);
      (tag.glyphs ?? []).forEach((g, i) => out.push(`${indent}  glyph ${i} ${records(g.records)}`));
      if (tag.layout !== undefined) {
        const l = tag.layout;
        out.push(`${indent}  layout ${l.ascent},${l.descent},${l.leading} advances=${l.advances.map(u16).join(",")} ` +
          `bounds=${l.bounds.map(rect).join("")} kerning=${l.kerning.map((k) => `${k.left}:${k.right}:${k.adjustment}`).join(",")}`);
      }
      return;
    }
    case TagType.DefineText:
      say(`id=${tag.id} ${rect(tag.bounds)} ${matrix(tag.matrix)}`);
      for (const r of tag.records) {
        out.push(`${indent}  record font=${opt(r.fontId)} size=${opt(r.fontSize)} color=${rgba(r.color)} ` +
          `x=${r.offsetX} y=${r.offsetY} ${r.entries.map((e) => `${e.index}:${e.advance}`).join(",")}`);
      }
      return;
    case TagType.DefineButton:
      say(`id=${tag.id} menu=${tag.trackAsMenu}`);
      for (const r of tag.records) {
        out.push(`${indent}  record ${flags(r, ["stateUp", "stateOver", "stateDown", "stateHitTest"])} ` +
          `char=${r.characterId} depth=${r.depth} ${matrix(r.matrix)} ${cxform(r.colorTransform)}`);
      }
      for (const a of tag.actions) {
        const c = a.conditions;
        const names = ["idleToOverDown", "outDownToIdle", "outDownToOverDown", "overDownToOutDown",
          "overDownToOverUp", "overUpToOverDown", "overUpToIdle", "idleToOverUp", "overDownToIdle"];
        out.push(`${indent}  condition ${flags(c, names)} key=${c.keyPress ?? 0} ${bytes(a.actions)}`);
      }
      return;
    case TagType.DefineDynamicText:
      return say(`id=${tag.id} ${rect(tag.bounds)} ` +
        `${flags(tag, ["wordWrap", "multiline", "password", "readonly", "autoSize", "noSelect", "border", "wasStatic", "html", "useGlyphFont"])} ` +
        `font=${opt(tag.fontId)} class=${opt(tag.fontClass)} size=${opt(tag.fontSize)} color=${rgba(tag.color)} ` +
        `max=${opt(tag.maxLength)} layout=${tag.align},${tag.marginLeft},${tag.marginRight},${tag.indent},${tag.leading} ` +
        `var=${JSON.stringify(tag.variableName ?? "")} text=${tag.text === undefined ? "-" : JSON.stringify(tag.text)}`);
    case TagType.DefineSprite:
      say(`id=${tag.id} frames=${tag.frameCount}`);
      for (const inner of tag.tags) summarize(inner, out, indent + "  ");
      return;
    case TagType.PlaceObject:
      return say(`depth=${tag.depth} move=${tag.isUpdate} char=${opt(tag.characterId)} ${matrix(tag.matrix)} ` +
        `${cxform(tag.colorTransform)} ratio=${opt(tag.ratio)} name=${tag.name === undefined ? "-" : JSON.stringify(tag.name)} ` +
        `clip=${opt(tag.clipDepth)} clipActions=${tag.clipActions === undefined ? "-" : tag.clipActions.map((c) => bytes(c.actions)).join(",")}`);
    default:
      return say("(not summarised)");
  }
}

const movie = parseSwf(fs.readFileSync(file));
const h = movie.header;
const out = [`header version=${h.swfVersion} ${rect(h.frameSize)} rate=${h.frameRate.epsilons} frames=${h.frameCount}`];
for (const tag of movie.tags) summarize(tag, out, "");
console.log(out.map((l) => l.trimEnd()).join("\n"));
