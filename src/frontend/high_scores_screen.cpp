/*
 * Keeps the high-score table, places a finished game's score in it, lets the player edit the new
 * row's name one character per step, and draws the table with its two columns. EntryStep and Draw
 * share editRow_ and the caret, and both work on store_.highScores. pending_ decides whether a
 * step first looks for a place. Draw does nothing until Load has set the renderer.
 */
#include "frontend/high_scores_screen.h"

#include <cstdio>

#include "platform/ini_file.h"
#include "resources/string_table.h"

namespace gemrake {

// Uses a strict comparison, so ties rank below older entries. For scores 500, 300, 300, 100, a new
// 300 gets index 3, the row of the 100.
int HighScorePlace(const HighScoreTable& table, int32_t score) {
    for (size_t i = 0; i < table.size(); ++i) {
        if (table[i].score < score) {
            return int(i);
        }
    }
    return -1;
}

// Walks from the last row up to place + 1, copying each row from the one above it. With ten rows
// and place 3, rows 9..4 take rows 8..3, and the old row 9 is lost.
void InsertHighScore(HighScoreTable& table, int place, int32_t score, std::u16string name) {
    if (place < 0 || place >= int(table.size())) {
        return;
    }
    for (size_t i = table.size() - 1; i > size_t(place); --i) {
        table[i] = std::move(table[i - 1]);
    }
    table[size_t(place)] = {std::move(name), score};
}

void HighScoresScreen::Load(SpriteRenderer& renderer, const std::filesystem::path& ini,
                            const std::filesystem::path& strings) {
    renderer_ = &renderer;
    names_ = ReadPosition(ini, "BestPlayersPos");
    scores_ = ReadPosition(ini, "BestScoresPos");
    // The fallback and the name-length limit keep the anonymous name within what a typed name may
    // hold.
    anonymous_ = GetString("PlayerName", "Anonymous", u"PLAY", PlayerProfile::kNameUnits, strings);
    prompt_ = GetString("MenuTexts", "TypeName", u"", PlayerProfile::kNameUnits, strings);
    digits_.reserve(16);
    // Has room for a full name plus the caret underscore that Draw appends.
    line_.reserve(PlayerProfile::kNameUnits + 1);
}

HighScoresScreen::Entry HighScoresScreen::EntryStep(char16_t c) {
    // When no place is found, pending_ stays true and the game score is left alone, so every later
    // step checks it again.
    if (pending_) {
        int32_t score = host_.GameScore();
        int place = HighScorePlace(store_.highScores, score);
        if (place < 0) {
            return Entry::NoPlace;
        }
        InsertHighScore(store_.highScores, place, score, store_.Current().name);
        host_.ClearGameScore();
        editRow_ = place;
        pending_ = false;
        // A fresh NameEntry restarts the caret state for the new row.
        caret_ = NameEntry();
        if (renderer_) {
            renderer_->Log().Write("High score: %d in place %d\n", int(score), place + 1);
        }
    }
    if (editRow_ < 0) {
        return Entry::NoPlace;
    }
    std::u16string& name = store_.highScores[size_t(editRow_)].name;
    if (c == NameEntry::kEnter) {
        // A name that NameEntry rejects is replaced by the anonymous name before the entry closes.
        if (!NameEntry::IsValid(name)) {
            name = anonymous_;
        }
        // Re-arms the place check, so the next step after another game looks at that game's score.
        // editRow_ keeps its row until then.
        pending_ = true;
        return Entry::Finished;
    }
    NameEntry::Type(name, c, fonts_.text);
    // Without a renderer the caret steps by 0.
    caret_.StepCaret(renderer_ ? renderer_->Context().InterfaceStep : 0.0);
    return Entry::Open;
}

void HighScoresScreen::Draw(double scale, double alpha, bool entryOpen) {
    if (!renderer_) {
        return;
    }
    Argb colour = MenuWhite(alpha);
    for (int i = 0; i < ProfileStore::kHighScoreCount; ++i) {
        const HighScoreEntry& entry = store_.highScores[size_t(i)];
        int y = names_.y + kRowHeight * i;
        line_ = entry.name;
        // The underscore is drawn only on the row being edited, and only while the caret blink is
        // visible.
        if (entryOpen && i == editRow_ && caret_.CaretVisible()) {
            line_ += u'_';
        }
        fonts_.text.DrawText(*renderer_, line_, names_.x, y, scale, false, false, colour);
        // Every score is shown in full, right-aligned on the column's place.
        char text[16];
        int n = std::snprintf(text, sizeof text, "%d", int(entry.score));
        digits_.assign(text, text + n);
        // Subtracting the measured width from the column's x right-aligns the number.
        double width = fonts_.text.MeasureText(1.0, digits_);
        fonts_.text.DrawText(*renderer_, digits_, scores_.x - width, scores_.y + kRowHeight * i,
                             scale, false, false, colour);
    }
    if (entryOpen) {
        // Centred across the two columns, on the line after the last row (above the
        // buttons).
        int x = (names_.x + scores_.x) / 2;
        // The y is one row height below the last table row.
        int y = names_.y + kRowHeight * ProfileStore::kHighScoreCount;
        fonts_.playerName.DrawText(*renderer_, prompt_, x, y, scale, false, true, colour);
    }
}

}  // namespace gemrake
