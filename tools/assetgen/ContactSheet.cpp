/*
 * Paints a picture of built atlases in two passes. The first gathers each atlas's frames into
 * cells, wraps the cells into rows and adds up the heights, so the sheet can be allocated once at
 * its final size. The second draws titles, labels and frames at the places already worked out.
 * Cell places are relative to their section and frame offsets to their cell, so the second pass
 * only adds origins. Cells point into the caller's atlases and copy no frame.
 */
#include "assetgen/ContactSheet.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "assetgen/BitmapFont.hpp"

namespace assetgen {
namespace {

constexpr Rgba kBackground{30, 33, 41, 255};
constexpr Rgba kHeader{236, 200, 110, 255};
constexpr Rgba kLabel{200, 206, 218, 255};
constexpr Rgba kCheckA{88, 94, 108, 255};
constexpr Rgba kCheckB{100, 106, 120, 255};
constexpr Rgba kPivot{255, 60, 200, 255};
constexpr int kSheetWidth = 2400;
constexpr int kMargin = 16;
constexpr int kGap = 6;

struct Cell {
    std::string label;
    std::vector<const AtlasFrame*> frames;
    std::vector<std::pair<int, int>> offsets;  // frame places inside the cell
    int width = 0, height = 0;
};

// Offsets start below the label strip. A frame that would cross the 2368 px limit (2400 less two
// margins) starts a new row, unless it is the first in its row: for a frame wider than the limit,
// wrapping would only add an empty row above it.
Cell layoutCell(std::string label, std::vector<const AtlasFrame*> frames, int scale,
                int textScale) {
    Cell cell;
    cell.label = std::move(label);
    cell.frames = std::move(frames);
    int top = BitmapFont::kGlyphHeight * textScale + 4;
    int limit = kSheetWidth - 2 * kMargin;
    int x = 0, y = top, row = 0;
    cell.width = BitmapFont::width(cell.label, textScale);
    for (const AtlasFrame* f : cell.frames) {
        int w = f->image.width() * scale, h = f->image.height() * scale;
        if (x > 0 && x + w > limit) {
            x = 0;
            y += row + kGap;
            row = 0;
        }
        cell.offsets.emplace_back(x, y);
        x += w + kGap;
        row = std::max(row, h);
        // x already includes the gap after this frame, which is not part of the cell's width.
        cell.width = std::max(cell.width, x - kGap);
    }
    cell.height = y + row;
    return cell;
}

void drawFrame(Image& sheet, const AtlasFrame& f, int x, int y, int scale) {
    int w = f.image.width() * scale, h = f.image.height() * scale;
    // Squares cover 4 x 4 sprite pixels whatever the scale, and the parity of column plus row
    // picks the shade.
    int check = 4 * scale;
    for (int j = 0; j < h; ++j) {
        for (int i = 0; i < w; ++i) {
            if (sheet.inside(x + i, y + j))
                sheet.at(x + i, y + j) = ((i / check + j / check) & 1) ? kCheckA : kCheckB;
        }
    }
    // The pivot, drawn under the sprite so it never hides a pixel of it.
    int px = x + static_cast<int>(std::lround(f.pivotX * w));
    // pivotY counts up from the bottom edge while sheet rows count down: with h = 32 and pivotY =
    // 0.25 the mark lies 24 rows below y.
    int py = y + h - static_cast<int>(std::lround(f.pivotY * h));
    sheet.fillRect(px - 3 * scale, py - scale / 2, 6 * scale + 1, std::max(1, scale / 2 + 1),
                   kPivot);
    sheet.fillRect(px - scale / 2, py - 3 * scale, std::max(1, scale / 2 + 1), 6 * scale + 1,
                   kPivot);
    sheet.blendScaled(f.image, x, y, scale);
}

}  // namespace

Image ContactSheet::compose(const std::vector<BuiltAtlas>& atlases, int scale,
                            const std::string& prefix) {
    int textScale = scale >= 2 ? 2 : 1;
    struct Section {
        std::string title;
        std::vector<Cell> cells;
        std::vector<std::pair<int, int>> places;
        int height = 0;
    };
    std::vector<Section> sections;
    int total = kMargin;
    for (const auto& atlas : atlases) {
        Section s;
        if (!prefix.empty() &&
            std::none_of(atlas.frames.begin(), atlas.frames.end(),
                         [&](const AtlasFrame& f) { return f.sprite.rfind(prefix, 0) == 0; })) {
            continue;
        }
        s.title = atlas.name + " atlas (" + std::to_string(atlas.image.width()) + "x" +
                  std::to_string(atlas.image.height()) + ")";
        // The loop header has no step because the inner while takes at least one frame and moves i
        // past the run. Frames of a sprite have to be adjacent in the atlas to share a cell.
        for (size_t i = 0; i < atlas.frames.size();) {
            std::vector<const AtlasFrame*> frames;
            const std::string& sprite = atlas.frames[i].sprite;
            while (i < atlas.frames.size() && atlas.frames[i].sprite == sprite)
                frames.push_back(&atlas.frames[i++]);
            // The run is already consumed here, so continue moves on to the next sprite. An empty
            // prefix matches every name.
            if (sprite.rfind(prefix, 0) != 0) continue;
            std::string label =
                sprite + (frames.size() > 1 ? " (" + std::to_string(frames.size()) + ")" : "");
            s.cells.push_back(layoutCell(label, frames, scale, textScale));
        }
        // Leaves room for the title, which is drawn at twice the label scale.
        int x = 0, y = BitmapFont::kGlyphHeight * textScale * 2 + 12, row = 0;
        for (auto& cell : s.cells) {
            if (x > 0 && x + cell.width > kSheetWidth - 2 * kMargin) {
                x = 0;
                y += row + 3 * kGap;
                row = 0;
            }
            s.places.emplace_back(x, y);
            x += cell.width + 4 * kGap;
            row = std::max(row, cell.height);
        }
        s.height = y + row + 5 * kGap;
        total += s.height;
        sections.push_back(std::move(s));
    }
    Image sheet(kSheetWidth, total + kMargin, kBackground);
    int top = kMargin;
    for (const auto& s : sections) {
        BitmapFont::draw(sheet, kMargin, top, s.title, kHeader, textScale * 2);
        for (size_t c = 0; c < s.cells.size(); ++c) {
            const Cell& cell = s.cells[c];
            int cx = kMargin + s.places[c].first, cy = top + s.places[c].second;
            BitmapFont::draw(sheet, cx, cy, cell.label, kLabel, textScale);
            for (size_t f = 0; f < cell.frames.size(); ++f) {
                drawFrame(sheet, *cell.frames[f], cx + cell.offsets[f].first,
                          cy + cell.offsets[f].second, scale);
            }
        }
        top += s.height;
    }
    return sheet;
}

}  // namespace assetgen
