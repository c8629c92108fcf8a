// Every creature and item must stand out from the backdrop of the worlds it appears in.
//
// What is measured, on the generated pictures themselves:
// - The silhouette's edge: the opaque pixels (alpha at least one half) of every frame
//   within two pixels of its outside. A player finds a figure by that edge, so it is
//   what must differ from the scenery, whatever the colours inside it.
// - The edge's two tones: its dark tone (the 20th percentile of the edge's relative
//   luminance) and its light tone (the 80th percentile). Each covers at least a fifth of
//   the edge, so each is a line the eye can follow, not a stray pixel.
// - The backdrop behind play: both background sets of the world, their layers
//   composed as the screen shows them with the camera at rest, half way and at the end
//   of the layers' travel.
// - For a backdrop pixel, the edge reads when its better tone has a contrast ratio of
//   at least 3:1 with it (the relative-luminance ratio used for the legibility of text:
//   (L1 + 0.05) / (L2 + 0.05)). The figure for a sprite in a world is the ratio reached
//   over all but the worst 5% of the backdrop's area (tiny glints do not count).

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/file_system.h"
#include "platform/image.h"
#include "platform/ini_file.h"

namespace gemrake {
namespace {

namespace fs = std::filesystem;

const fs::path kData = fs::path(GEMRAKE_GAMEDATA_DIR) / "Data";

double Channel(uint32_t c) {
    static const std::array<double, 256> linear = [] {
        std::array<double, 256> t{};
        for (int i = 0; i < 256; ++i) {
            double v = i / 255.0;
            t[size_t(i)] = v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        }
        return t;
    }();
    return linear[c & 0xFF];
}

double Luminance(uint32_t argb) {
    return 0.2126 * Channel(argb >> 16) + 0.7152 * Channel(argb >> 8) + 0.0722 * Channel(argb);
}

double Contrast(double a, double b) {
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

Image Load(const fs::path& file) {
    auto bytes = ReadBinaryFile(file);
    EXPECT_TRUE(bytes) << file;
    if (!bytes) {
        return {};
    }
    ImageResult r = DecodeImage(*bytes);
    EXPECT_TRUE(r) << file << ": " << r.error;
    return r ? *r.image : Image{};
}

// The backdrop's area by luminance, in this many steps of equal width.
constexpr int kSteps = 4096;

double LuminanceOfStep(int i) {
    return (i + 0.5) / kSteps;
}

// How many screen pixels behind play in a world have each luminance, over every
// background set and camera position.
std::vector<double> Backdrop(int world) {
    const int screenW = 800, screenH = 600;
    std::vector<double> area(kSteps, 0.0);
    fs::path config = kData / "config/backgrounds/worlds" / std::to_string(world) / "background";
    fs::path pictures = kData / "game/worlds" / std::to_string(world) / "background";
    for (const char* ini : {"backgrounds.ini", "backgrounds2.ini"}) {
        std::vector<Image> layers;
        for (int i = 1;; ++i) {
            char section[16];
            std::snprintf(section, sizeof section, "Back%02d", i);
            std::string path = IniReadString(config / ini, section, "Back_Path", "", 256);
            if (path.empty()) {
                break;
            }
            layers.push_back(Load(pictures / path));
        }
        EXPECT_FALSE(layers.empty()) << "world " << world << " " << ini;
        for (double travel : {0.0, 0.5, 1.0}) {
            std::vector<std::array<double, 3>> rgb(size_t(screenW) * screenH, {0, 0, 0});
            for (const Image& layer : layers) {
                int ox = int(travel * std::max(0, layer.width - screenW));
                int oy = int(travel * std::max(0, layer.height - screenH));
                for (int y = 0; y < screenH && y + oy < layer.height; ++y) {
                    for (int x = 0; x < screenW && x + ox < layer.width; ++x) {
                        uint32_t p = layer.At(x + ox, y + oy);
                        double a = double(p >> 24) / 255.0;
                        auto& d = rgb[size_t(y) * screenW + x];
                        for (int c = 0; c < 3; ++c) {
                            double s = double((p >> (16 - 8 * c)) & 0xFF);
                            d[c] = d[c] * (1.0 - a) + s * a;
                        }
                    }
                }
            }
            for (const auto& d : rgb) {
                uint32_t p = (uint32_t(d[0] + 0.5) << 16) | (uint32_t(d[1] + 0.5) << 8) |
                             uint32_t(d[2] + 0.5);
                area[size_t(std::min(kSteps - 1, int(Luminance(p) * kSteps)))] += 1.0;
            }
        }
    }
    return area;
}

// Luminance of the edge pixels of every frame of a strip described in an INI file.
void AddEdge(std::vector<double>& edge, const std::string& ini, const std::string& section,
             const std::string& prefix, const std::string& picture) {
    fs::path file = kData / "config" / ini;
    int frames = IniReadInt(file, section, prefix + "_NumFrames", 0);
    int perLine = IniReadInt(file, section, prefix + "_FramesInLine", 1);
    int fw = IniReadInt(file, section, prefix + "_FrameWidth", 0);
    int fh = IniReadInt(file, section, prefix + "_FrameHeight", 0);
    Image strip = Load(kData / picture);
    ASSERT_GT(fw, 0) << ini << " " << prefix;
    ASSERT_GT(fh, 0) << ini << " " << prefix;
    int side = strip.width;
    int perPiece = (side / fw) * (side / fh);
    const int band = 2;
    // Frames 0 .. NumFrames, as far as the strip holds them.
    for (int f = 0; f <= frames; ++f) {
        int piece = f / perPiece, in = f % perPiece;
        int x0 = (in % perLine) * fw;
        int y0 = piece * side + (in / perLine) * fh;
        if (y0 >= strip.height) {
            break;
        }
        auto solid = [&](int x, int y) {
            if (x < 0 || y < 0 || x >= fw || y >= fh || y0 + y >= strip.height) {
                return false;
            }
            return (strip.At(x0 + x, y0 + y) >> 24) >= 128;
        };
        for (int y = 0; y < fh; ++y) {
            for (int x = 0; x < fw; ++x) {
                if (!solid(x, y)) {
                    continue;
                }
                bool near = false;
                for (int dy = -band; dy <= band && !near; ++dy) {
                    for (int dx = -band; dx <= band && !near; ++dx) {
                        near = !solid(x + dx, y + dy);
                    }
                }
                if (near) {
                    edge.push_back(Luminance(strip.At(x0 + x, y0 + y)));
                }
            }
        }
    }
}

double Percentile(std::vector<double> v, double p) {
    if (v.empty()) {
        return 0.0;
    }
    size_t i = std::min(v.size() - 1, size_t(p * double(v.size())));
    std::nth_element(v.begin(), v.begin() + long(i), v.end());
    return v[i];
}

struct Sprite {
    std::string name;
    std::vector<int> worlds;
    std::string ini, section, folder;  // strips: <folder><Anim>.dds
    std::vector<std::string> anims;
};

std::vector<Sprite> Sprites() {
    const std::vector<std::string> regular = {"Run",  "Stand_Ground", "Stand_Ladder", "Stand_HBar",
                                              "Fall", "ClimbUp",      "Scramble"};
    const std::vector<std::string> stone = {"Run", "Turn"};
    std::vector<Sprite> s = {
        {"troll", {1}, "Monster_Troll.ini", "TROLL", "game/monsters/troll/", regular},
        {"cyclops", {2}, "Monster_Cyclop.ini", "CYCLOP", "game/monsters/cyclop/", regular},
        {"mummy", {3}, "Monster_Mummy.ini", "Mummy", "game/monsters/mummy/", regular},
        {"knight", {2, 3}, "Monster_Stoneman.ini", "STONEMAN", "game/monsters/stoneman/", stone},
        {"ghost", {2, 3}, "Monster_Stoneman2.ini", "Stoneman2", "game/monsters/stoneman2/", stone},
        {"decoy", {1, 2, 3}, "FakeHero.ini", "FAKEHERO", "game/items/FakeHero_", {"Stand"}},
        {"trap", {1, 2, 3}, "Trap.ini", "Trap", "game/items/Trap_", {"Stand"}},
        {"bomb", {1, 2, 3}, "Bomb.ini", "Bomb", "game/items/Bomb_", {"Stand"}},
    };
    return s;
}

TEST(CreatureContrast, EveryCreatureAndItemStandsOutFromItsWorldsBackdrop) {
    std::array<std::vector<double>, 4> backdrop;
    for (int w = 1; w <= 3; ++w) {
        backdrop[w] = Backdrop(w);
    }
    struct Edge {
        std::string name;
        std::vector<int> worlds;
        std::vector<double> lum;
    };
    std::vector<Edge> edges;
    for (const Sprite& s : Sprites()) {
        Edge e{s.name, s.worlds, {}};
        for (const std::string& a : s.anims) {
            AddEdge(e.lum, s.ini, s.section, a, s.folder + a + ".dds");
        }
        edges.push_back(std::move(e));
    }
    // Items the hero carries or picks up, drawn from the item strip; gems per world.
    struct Single {
        const char* name;
        const char* prefix;
        const char* picture;
    } items[] = {{"key", "Key", "game/items/Key.dds"},
                 {"key2", "Key", "game/items/Key2.dds"},
                 {"key3", "Key", "game/items/Key3.dds"},
                 {"hammer", "Hammer", "game/items/hammer.dds"}};
    for (const Single& i : items) {
        Edge e{i.name, {1, 2, 3}, {}};
        AddEdge(e.lum, "Item.ini", "ITEM", i.prefix, i.picture);
        edges.push_back(std::move(e));
    }
    for (int w = 1; w <= 3; ++w) {
        for (int g = 1; g <= 6; ++g) {
            Edge e{"gem" + std::to_string(g) + "_" + std::to_string(w), {w}, {}};
            AddEdge(e.lum, "Gems.ini", "GEMS", "Gem" + std::to_string(g) + "_" + std::to_string(w),
                    "game/worlds/" + std::to_string(w) + "/gems/Gem" + std::to_string(g) + ".dds");
            edges.push_back(std::move(e));
        }
    }

    for (const Edge& e : edges) {
        ASSERT_FALSE(e.lum.empty()) << e.name;
        double dark = Percentile(e.lum, 0.2);
        double light = Percentile(e.lum, 0.8);
        for (int w : e.worlds) {
            const std::vector<double>& area = backdrop[w];
            // The better of the two tones against each luminance of the backdrop, worst
            // first, with the area it covers.
            std::vector<std::pair<double, double>> reach;
            double total = 0.0, reaching = 0.0;
            for (int i = 0; i < kSteps; ++i) {
                double l = LuminanceOfStep(i);
                double r = std::max(Contrast(dark, l), Contrast(light, l));
                reach.emplace_back(r, area[size_t(i)]);
                total += area[size_t(i)];
                reaching += r >= 3.0 ? area[size_t(i)] : 0.0;
            }
            std::sort(reach.begin(), reach.end());
            double figure = 0.0, covered = 0.0;
            for (const auto& [r, a] : reach) {
                covered += a;
                figure = r;
                if (covered > 0.05 * total) {
                    break;
                }
            }
            double share = reaching / total;
            std::printf(
                "%-10s world %d: edge tones %.3f / %.3f, %.2f:1 over 95%% of the "
                "backdrop, 3:1 over %.0f%%\n",
                e.name.c_str(), w, dark, light, figure, share * 100.0);
            EXPECT_GE(figure, 3.0) << e.name << " in world " << w;
        }
    }
}

}  // namespace
}  // namespace gemrake
