/*
 * Builds one fixed colour palette per world from hard-coded hex values, then swaps each palette's
 * outline for the outline that art::PaletteOfWorld gives the same world. PaletteOf builds all
 * three once, in a function-local static table on its first call, and hands out references into it
 * by world number 1 to 3.
 */
#include "artworld/world_palette.h"

#include <stdexcept>

#include "artkit/color.h"

namespace gemrake::artworld {

namespace {

// World 1's palette. The outline set here is replaced by WithSharedOutline before the palette is
// stored.
WorldPalette Forest() {
    WorldPalette p;
    p.world = 1;
    p.outline = Hex(0x1E120A);
    p.brick = Hex(0xB8642E);
    p.brickLight = Hex(0xE0904F);
    p.brickDark = Hex(0x7C3C1A);
    p.mortar = Hex(0x4A2A14);
    p.brick2 = Hex(0x8C7A5A);
    p.brick2Light = Hex(0xB9A67E);
    p.brick2Dark = Hex(0x5A4C34);
    p.mortar2 = Hex(0x3B3222);
    p.concrete = Hex(0x7F8A90);
    p.concreteLight = Hex(0xB7C2C8);
    p.concreteDark = Hex(0x4A5358);
    p.rivet = Hex(0x5E686E);
    p.ladder = Hex(0xA8743C);
    p.ladderLight = Hex(0xD9A664);
    p.ladderDark = Hex(0x6A4420);
    p.bar = Hex(0x8E6A3C);
    p.barLight = Hex(0xC89A5C);
    p.barDark = Hex(0x5A3E1E);
    p.accent = Hex(0x4FA83A);
    p.accentLight = Hex(0x8FDB5A);
    p.ruinShadow = Hex(0x231A12);
    p.skyTop = Hex(0x5F8FA8);
    p.skyBottom = Hex(0xA9C6B8);
    p.far = Hex(0x5E7F7A);
    p.mid = Hex(0x3F6150);
    p.nearTone = Hex(0x2A4434);
    p.light = Hex(0xFFF2B0);
    p.panel = Hex(0x5C3A1E);
    p.panelLight = Hex(0x9A6A3A);
    p.panelDark = Hex(0x2E1C0E);
    return p;
}

// World 2's palette. As with the others, world must be set because WithSharedOutline looks up the
// creature outline by it.
WorldPalette Halls() {
    WorldPalette p;
    p.world = 2;
    p.outline = Hex(0x0E1018);
    p.brick = Hex(0x6E7FA0);
    p.brickLight = Hex(0x9FB0D0);
    p.brickDark = Hex(0x45526E);
    p.mortar = Hex(0x262C3C);
    p.brick2 = Hex(0x8A6C8E);
    p.brick2Light = Hex(0xB495B8);
    p.brick2Dark = Hex(0x574259);
    p.mortar2 = Hex(0x2C2030);
    p.concrete = Hex(0x5B5F66);
    p.concreteLight = Hex(0x9AA0A8);
    p.concreteDark = Hex(0x33363C);
    p.rivet = Hex(0xC0A060);
    p.ladder = Hex(0x8A8F98);
    p.ladderLight = Hex(0xC4CAD4);
    p.ladderDark = Hex(0x4C5058);
    p.bar = Hex(0x9098A4);
    p.barLight = Hex(0xD0D8E4);
    p.barDark = Hex(0x4A505A);
    p.accent = Hex(0xC89A3C);
    p.accentLight = Hex(0xF0CC70);
    p.ruinShadow = Hex(0x12141C);
    p.skyTop = Hex(0x1C2030);
    p.skyBottom = Hex(0x34384C);
    p.far = Hex(0x2C3044);
    p.mid = Hex(0x3A3E54);
    p.nearTone = Hex(0x242838);
    p.light = Hex(0xFFB050);
    p.panel = Hex(0x3A4256);
    p.panelLight = Hex(0x6C7896);
    p.panelDark = Hex(0x1A1E2A);
    return p;
}

// World 3's palette. Its index in the table is 2.
WorldPalette Desert() {
    WorldPalette p;
    p.world = 3;
    p.outline = Hex(0x2A1608);
    p.brick = Hex(0xD6A650);
    p.brickLight = Hex(0xF4D088);
    p.brickDark = Hex(0x9C7030);
    p.mortar = Hex(0x6A4A1E);
    p.brick2 = Hex(0xC98C4E);
    p.brick2Light = Hex(0xEBB478);
    p.brick2Dark = Hex(0x8E5A2A);
    p.mortar2 = Hex(0x5C3818);
    p.concrete = Hex(0x4E5A6A);
    p.concreteLight = Hex(0x7E8CA0);
    p.concreteDark = Hex(0x2C3440);
    p.rivet = Hex(0xE8C050);
    p.ladder = Hex(0xB08A50);
    p.ladderLight = Hex(0xE0BC7C);
    p.ladderDark = Hex(0x6E5028);
    p.bar = Hex(0xC8A040);
    p.barLight = Hex(0xF4D878);
    p.barDark = Hex(0x7C5C18);
    p.accent = Hex(0x2E8C9A);
    p.accentLight = Hex(0x5CC8D4);
    p.ruinShadow = Hex(0x2A1A0C);
    p.skyTop = Hex(0x6E9AB8);
    p.skyBottom = Hex(0xE4C89A);
    p.far = Hex(0xC4A478);
    p.mid = Hex(0xA8824E);
    p.nearTone = Hex(0x7A5A34);
    p.light = Hex(0xFFE6A0);
    p.panel = Hex(0x7A5424);
    p.panelLight = Hex(0xC09050);
    p.panelDark = Hex(0x3E2810);
    return p;
}

// The outline is the one the creatures of the world are drawn with, so scenery and
// creatures share their line colour.
WorldPalette WithSharedOutline(WorldPalette p) {
    // The lookup is keyed by p.world, so each builder must have set world first. Only r, g and b
    // are copied into the Rgb field.
    const art::Color c = art::PaletteOfWorld(p.world).outline;
    p.outline = {c.r, c.g, c.b};
    return p;
}

}  // namespace

const WorldPalette& PaletteOf(int world) {
    // C++ initialises a function-local static once, thread-safely, on the first call. That first
    // call builds the table even when its world number is then rejected. The returned references
    // stay valid for the program's lifetime.
    static const WorldPalette kPalettes[3] = {
        WithSharedOutline(Forest()), WithSharedOutline(Halls()), WithSharedOutline(Desert())};
    // The range is checked before indexing, so world 0 or 4 throws instead of reading outside the
    // array.
    if (world < 1 || world > 3) {
        throw std::out_of_range("no such world");
    }
    // Worlds are numbered from 1, so world 2 maps to index 1, which is the Halls palette.
    return kPalettes[world - 1];
}

}  // namespace gemrake::artworld
