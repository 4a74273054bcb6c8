// SPDX-License-Identifier: Apache-2.0
// The box tree that mp4box.js (GPAC's MP4Box in JavaScript) reads from a
// file, for bench/coverage_count.py: a line a box, tab-separated: path, type,
// offset, size, the usertype of a uuid box, and the names of the fields it
// decoded (apart by commas; empty when it read none).
// Usage: NODE_PATH=DIR/node_modules node bench/peer_mp4box.js FILE
"use strict";
const fs = require("fs");
const M = require("mp4box");
M.Log.setLogLevel(M.Log.error);
const buf = fs.readFileSync(process.argv[2]);
const ab = buf.buffer.slice(buf.byteOffset, buf.byteOffset + buf.byteLength);
ab.fileStart = 0;
const file = M.createFile(false);
try {
  file.appendBuffer(ab);
  file.flush();
} catch (e) {
  process.stderr.write("mp4box.js: " + e + "\n");
}
// What every box has, and what mp4box.js works out from the tree rather
// than reads from the box.
const kGeneric = new Set(["type", "size", "hdr_size", "start", "boxes", "data", "uuid", "largesize", "box_name",
  "has_unparsed_data", "sizePosition", "original_size", "parsed", "subBoxNames", "fullbox", "samples",
  "samples_duration", "samples_size", "sample_groups_info", "nextSample", "first_dts", "first_traf_merged",
  "has_fragment_subsamples", "sample_number", "isQT", "kinds", "strks", "traks", "psshs", "sgpds", "sbgps",
  "subs", "trafs", "moofs", "sidxs", "mdats", "first_sample_index", "sample_groups", "cenc", "ref_to_ignore"]);
function isBox(v) { return v instanceof M.Box; }
function fieldsOf(b) {
  return Object.keys(b).filter(k => {
    const v = b[k];
    if (kGeneric.has(k) || typeof v === "function" || v === undefined) return false;
    if (isBox(v)) return false;
    if (Array.isArray(v) && (v.length === 0 || v.every(isBox))) return false;
    return true;
  });
}
function childrenOf(b) {
  if (Array.isArray(b.boxes) && b.boxes.length) return b.boxes;
  if (Array.isArray(b.entries) && b.entries.length && b.entries.every(isBox)) return b.entries;
  return [];
}
const out = [];
// Depth first with a stack, so that any depth prints.
const stack = file.boxes.map((b, i) => [b, "/" + i]).reverse();
while (stack.length) {
  const [b, path] = stack.pop();
  const uuid = b.type === "uuid" && b.uuid ? String(b.uuid) : "";
  out.push([path, b.type, b.start, b.size, uuid, fieldsOf(b).join(",")].join("\t"));
  const kids = childrenOf(b);
  for (let i = kids.length - 1; i >= 0; --i) stack.push([kids[i], path + "/" + i]);
}
process.stdout.write(out.join("\n") + (out.length ? "\n" : ""));
