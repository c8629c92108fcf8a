#include "frontend/high_scores_screen.h"

#include <cstdio>

#include "platform/ini_file.h"

namespace gemrake {

void HighScoresScreen::Load(SpriteRenderer& renderer, const std::filesystem::path& ini) {
    renderer_ = &renderer;
    names_ = {IniReadInt(ini, "BestPlayersPos", "Xpos", 600),
              IniReadInt(ini, "BestPlayersPos", "Ypos", 600)};
    scores_ = {IniReadInt(ini, "BestScoresPos", "Xpos", 600),
               IniReadInt(ini, "BestScoresPos", "Ypos", 600)};
    digits_.reserve(16);
}

bool HighScoresScreen::EntryStep(char16_t) {
    return true;
}

void HighScoresScreen::Draw(double scale, double alpha) {
    if (!renderer_) {
        return;
    }
    Argb colour = MenuWhite(alpha);
    for (int i = 0; i < ProfileStore::kHighScoreCount; ++i) {
        const HighScoreEntry& entry = store_.highScores[size_t(i)];
        int y = names_.y + kRowHeight * i;
        fonts_.text.DrawText(*renderer_, entry.name, names_.x, y, scale, false, false, colour);
        char text[16];
        int n = std::snprintf(text, sizeof text, "%d", int(entry.score));
        digits_.assign(text, text + n);
        double width = fonts_.text.MeasureText(1.0, digits_);
        fonts_.text.DrawText(*renderer_, digits_, scores_.x - width, scores_.y + kRowHeight * i,
                             scale, false, false, colour);
    }
}

}  // namespace gemrake
