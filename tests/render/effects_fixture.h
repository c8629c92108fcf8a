#pragma once
// A sprite renderer on the recording device, with helpers to make animation strips and
// read back the quads the effects drew.

#include <gtest/gtest.h>

#include <vector>

#include "platform/game_context.h"
#include "platform/log_file.h"
#include "platform/message_box.h"
#include "platform/recording_backend.h"
#include "render/graphics_device.h"
#include "render/sprite_renderer.h"
#include "resources/archive.h"
#include "support/recording_rig.h"
#include "support/test_support.h"

namespace gemrake::test {

class RecordingEffectsTest : public RecordingRigTest {
  protected:
    RecordingEffectsTest() { backend_.clearEachPresent = false; }

    // A one-piece strip (a texture of its own, so its quads can be told apart by layer).
    AnimationStrip Strip(int side = 64) {
        AnimationStrip strip;
        strip.pieces.push_back(backend_.CreateTexture(side, side, nullptr));
        strip.pieceWidth = side;
        strip.pieceHeight = side;
        return strip;
    }
    static Animation Frames(int numFrames, double speed, int size = 16) {
        Animation a;
        a.NumFrames = numFrames;
        a.FramesInLine = 4;
        a.Frame = 0.0;
        a.FrameWidth = size;
        a.FrameHeight = size;
        a.AnimSpeed = speed;
        return a;
    }

    struct Quad {
        float layer;
        BlendMode blend;
        TextureFilter filter;
        std::array<SpriteVertex, 4> v;
    };
    // Every quad drawn so far, in drawing order.
    std::vector<Quad> Quads() {
        renderer_.EndScene();
        std::vector<Quad> quads;
        for (const RecordingBackend::Recorded& batch : backend_.batches) {
            for (size_t i = 0; i + 4 <= batch.vertexCount; i += 4) {
                Quad q{
                    backend_.vertices[batch.firstVertex + i].layer, batch.blend, batch.filter, {}};
                for (size_t k = 0; k < 4; ++k) {
                    q.v[k] = backend_.vertices[batch.firstVertex + i + k];
                }
                quads.push_back(q);
            }
        }
        return quads;
    }
    void ForgetQuads() {
        renderer_.EndScene();
        backend_.batches.clear();
        backend_.vertices.clear();
    }
    static float Layer(const AnimationStrip& strip) {
        return float(TextureLayerOf(strip.pieces[0]));
    }
};

}  // namespace gemrake::test
