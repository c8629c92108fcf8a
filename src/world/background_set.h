#pragma once
// The pictures behind a level or the menus: up to 99 layers that follow the camera at
// their own parallax rate or slide by themselves, with animated decorations and blinking
// light effects attached to them. A set is described by three INI files (layers,
// animations, effects) in the set's configuration folder; every picture they name lies
// in the set's picture folder.

#include <array>
#include <optional>
#include <string>

#include "render/sprite_renderer.h"

namespace gemrake {

class BackgroundSet {
  public:
    static constexpr int kSlots = 99;
    static constexpr int kMenuSet = 3;
    // Drawn position of a layer that has not been drawn yet.
    static constexpr double kNotDrawn = -100000.0;

    struct Layer {
        int sizeX = -1;
        int sizeY = -1;
        Texture picture;
        double scrollSpeed = 0.0;  // pixels per tick of automatic horizontal sliding
        bool filtering = false;
        double drawnX = kNotDrawn;  // the parallax offset the layer is drawn with
        double drawnY = kNotDrawn;
        double scroll = 0.0;
        bool Exists() const { return sizeX != -1 && sizeY != -1; }
    };
    struct Decoration {
        int posX = -1;
        int posY = -1;
        int back = -1;  // 1-based number of the layer it sits on
        bool mirror = false;
        double scale = 1.0;
        Animation animation;
        AnimationStrip strip;
        bool filtering = false;
        bool Exists() const { return posX != -1 && posY != -1; }
    };
    struct LightEffect {
        int posX = -1;
        int posY = -1;
        Texture picture;
        int back = -1;
        int minCycles = 1;
        int maxCycles = 1;
        double minPause = 1.0;  // seconds
        double maxPause = 1.0;
        double fadeSpeed = 1.0;  // alpha per tick, fading in and out
        bool inverse = false;    // rests visible and dips, instead of flashing up
        bool overlay = false;    // drawn with the glow blend
        int minAlpha = 0;
        int maxAlpha = 255;
        bool filtering = false;
        double alpha = 0.0;
        bool active = false;
        bool rising = false;
        int cycles = 0;
        int cycleCount = 1;
        double pauseTimer = 0.0;
        double pauseLength = 0.0;  // ticks
        bool Exists() const { return posX != -1 && posY != -1; }
    };

    explicit BackgroundSet(SpriteRenderer& renderer) : renderer_(renderer) {}
    ~BackgroundSet() { Clear(); }
    BackgroundSet(const BackgroundSet&) = delete;
    BackgroundSet& operator=(const BackgroundSet&) = delete;

    // Reads the set's three files and loads every picture and strip: `world` 0..2 picks
    // the world's folders (any other value keeps the world last loaded); `set` 1 is a
    // level's second set, kMenuSet the menus' set, anything else a level's first set.
    // 0, or kGenericFailure at the first picture, strip or animation that cannot be
    // loaded (what was loaded before it stays).
    int Load(int world, int set);
    // Releases every picture and empties the set.
    void Clear();
    // Draws every layer with its decorations and effects, back to front, with camera
    // shake channel 0; `step` -1 means GameStep.
    void Draw(double cameraX, double cameraY, double step);

    // The files a set is read from, as game paths.
    struct Files {
        std::string configFolder;
        std::string pictureFolder;
        std::string layers, animations, effects;
    };
    static Files FilesFor(int world, int set);

    // A random pause between two flashes of an effect, in ticks.
    static double RandomPause(const LightEffect& effect, Random& random);
    // One step of an effect's flash cycle.
    static void StepEffect(LightEffect& effect, double step, Random& random);
    // The parallax offset the camera gives a layer of this size.
    static double ParallaxX(double cameraX, int sizeX);
    static double ParallaxY(double cameraY, int sizeY);

    std::array<Layer, kSlots> layers;
    std::array<Decoration, kSlots> decorations;
    std::array<LightEffect, kSlots> effects;
    int world = 0;

  private:
    int ReadLayers(const Files& files);
    int ReadDecorations(const Files& files);
    int ReadEffects(const Files& files);
    void FollowCamera(double cameraX, double cameraY);
    void DrawLayer(Layer& layer);

    SpriteRenderer& renderer_;
};

}  // namespace gemrake
