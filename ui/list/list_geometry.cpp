// Line geometry and looks, pulse colour, anchor modes, transition frames, title summaries and
// the on-screen rule of the list window.
#include "ui/list/list_geometry.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "engine/date.h"
#include "engine/entry.h"
#include "engine/evaluation.h"

ListLengths listLengths(int dpi) {
    const ListLengths design;
    ListLengths at;
    at.textInset = scaleForDpi(design.textInset, dpi);
    at.hotInset = scaleForDpi(design.hotInset, dpi);
    at.cornerWidth = scaleForDpi(design.cornerWidth, dpi);
    at.cornerHeight = scaleForDpi(design.cornerHeight, dpi);
    at.minimumWidth = scaleForDpi(design.minimumWidth, dpi);
    return at;
}

int lineHeightFromFont(int32_t fontHeight, int dpi) {
    return static_cast<int>(std::abs(static_cast<int64_t>(fontHeight))) + scaleForDpi(3, dpi);
}

int lineAtY(int y, int lineHeight, int lineCount) {
    if (y < 0 || lineHeight <= 0) {
        return -1;
    }
    const int row = y / lineHeight;
    return row < lineCount ? row : -1;
}

int fullWindowHeight(int lineCount, int lineHeight, int captionHeight, int frameHeight) {
    return std::max(lineCount, 1) * lineHeight + captionHeight + 2 * frameHeight + 2;
}

int collapsedWindowHeight(int captionHeight, int frameHeight) {
    return captionHeight + 2 * frameHeight;
}

LineLook lineLook(const Entry& entry) {
    if (entry.isExpired) {
        return LineLook::Expired;
    }
    if (isDueToday(entry)) {
        return LineLook::Today;
    }
    return entry.isHot ? LineLook::Warning : LineLook::Normal;
}

LineLook lineLookAt(const std::vector<Entry*>& lines, int row) {
    if (row < 0 || static_cast<size_t>(row) >= lines.size() || lines[row] == nullptr) {
        return LineLook::Normal;
    }
    return lineLook(*lines[row]);
}

std::vector<int> rowsDueToday(const std::vector<Entry*>& lines) {
    std::vector<int> rows;
    for (size_t i = 0; i < lines.size() && i <= INT_MAX; ++i) {
        if (lines[i] != nullptr && isDueToday(*lines[i])) {
            rows.push_back(static_cast<int>(i));
        }
    }
    return rows;
}

std::string singleLineName(const std::string& name) {
    std::string line;
    line.reserve(name.size());
    for (size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        if (c == '\r' && i + 1 < name.size() && name[i + 1] == '\n') {
            continue; // CR LF is one break: its LF becomes the blank
        }
        line += c == '\r' || c == '\n' ? ' ' : c;
    }
    return line;
}

int nextBlinkPhase(int phase) {
    return phase >= kBlinkPhases - 1 || phase < 0 ? 0 : phase + 1;
}

int pulseWeight(int phase) {
    return phase <= 16 ? phase : kBlinkPhases - phase;
}

uint32_t pulseColor(uint32_t background, uint32_t today, int phase) {
    const uint32_t k = static_cast<uint32_t>(std::clamp(pulseWeight(phase), 0, 16));
    uint32_t result = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const uint32_t bg = (background >> shift) & 0xFF;
        const uint32_t fg = (today >> shift) & 0xFF;
        result |= (((32 - k) * bg + k * fg) / 32) << shift;
    }
    return result;
}

bool autohideFixesAnchor(int32_t autohide) {
    return autohide >= kAnchorModeLeft && autohide <= kAnchorModeRight;
}

int32_t initialAnchorMode(int32_t autohide) {
    return autohideFixesAnchor(autohide) ? autohide : kAnchorModeCentre;
}

int32_t anchorModeFromPosition(int left, int right, int screenWidth) {
    const int64_t l = static_cast<int64_t>(left) + 1;
    const int64_t r = static_cast<int64_t>(screenWidth) + 1 - right;
    if (l <= 0 && r <= 0) {
        return kAnchorModeCentre;
    }
    if (l <= 0) {
        return kAnchorModeLeft;
    }
    if (r <= 0) {
        return kAnchorModeRight;
    }
    if (r / l >= 4) {
        return kAnchorModeLeft;
    }
    if (l / r >= 4) {
        return kAnchorModeRight;
    }
    return kAnchorModeCentre;
}

int collapsedLeft(int32_t mode, int left, int right, int summaryWidth) {
    switch (mode) {
    case kAnchorModeLeft:
        return left;
    case kAnchorModeRight:
        return right - summaryWidth;
    default:
        return left + (right - left - summaryWidth) / 2;
    }
}

int summaryWindowWidth(int textWidth, int frameWidth, int dpi) {
    return textWidth + 2 * frameWidth + scaleForDpi(4, dpi);
}

VerticalSpan expandedSpan(int top, int fullHeight, int workTop, int workBottom) {
    if (workBottom <= workTop) {
        return {top, fullHeight};
    }
    const int64_t workHeight = static_cast<int64_t>(workBottom) - workTop;
    const int height = static_cast<int>(std::min<int64_t>(fullHeight, workHeight));
    int64_t y = top;
    if (y + height > workBottom) {
        y = static_cast<int64_t>(workBottom) - height;
    }
    return {static_cast<int>(std::max<int64_t>(y, workTop)), height};
}

std::array<Frame, 8> collapseFrames(int32_t mode, const WindowRect& current, int summaryWidth,
                                    int expandedHeight, int collapsedHeight, int placeTop) {
    std::array<Frame, 8> frames{};
    const std::array<int, 4> heights = stepCurve(expandedHeight, collapsedHeight);
    const std::array<int, 4> tops = stepCurve(current.top, placeTop);
    for (int i = 0; i < 4; ++i) {
        frames[i] = {current.left, tops[i], current.width(), heights[i]};
    }
    const int target = collapsedLeft(mode, current.left, current.right, summaryWidth);
    const std::array<int, 4> widths = stepCurve(current.width(), summaryWidth);
    const std::array<int, 4> lefts = stepCurve(current.left, target);
    for (int i = 0; i < 4; ++i) {
        Frame& f = frames[4 + i];
        f.top = placeTop;
        f.height = collapsedHeight;
        if (mode == kAnchorModeLeft) {
            f.left = target;
            f.width = widths[i];
        } else if (mode == kAnchorModeRight) {
            const int k = i + 1;
            f.left = static_cast<int>(static_cast<int64_t>(k) * target / 4 +
                                      static_cast<int64_t>(4 - k) * current.left / 4);
            f.width = current.right - f.left;
        } else {
            f.left = lefts[i];
            f.width = widths[i];
        }
    }
    return frames;
}

std::array<Frame, 8> expandFrames(int32_t mode, const WindowRect& current, int targetLeft,
                                  int targetWidth, const VerticalSpan& expanded,
                                  int collapsedHeight) {
    std::array<Frame, 8> frames{};
    const std::array<int, 4> widths = stepCurve(current.width(), targetWidth);
    const std::array<int, 4> lefts = stepCurve(current.left, targetLeft);
    for (int i = 0; i < 4; ++i) {
        Frame& f = frames[i];
        f.top = current.top;
        f.height = collapsedHeight;
        if (mode == kAnchorModeLeft) {
            f.left = current.left;
            f.width = widths[i];
        } else if (mode == kAnchorModeRight) {
            f.left = lefts[i];
            f.width = current.right - f.left;
        } else {
            f.left = lefts[i];
            f.width = widths[i];
        }
    }
    const std::array<int, 4> heights = stepCurve(collapsedHeight, expanded.height);
    const std::array<int, 4> tops = stepCurve(current.top, expanded.top);
    const int64_t bottom = static_cast<int64_t>(expanded.top) + expanded.height;
    for (int i = 0; i < 4; ++i) {
        // Top and height truncate apart; no step may reach below the expanded bottom.
        const int top = static_cast<int>(std::min<int64_t>(tops[i], bottom - heights[i]));
        frames[4 + i] = {targetLeft, top, targetWidth, heights[i]};
    }
    return frames;
}

bool widthStepsMove(const std::array<Frame, 8>& frames, size_t first, int left, int width) {
    for (size_t i = first; i < first + 4 && i < frames.size(); ++i) {
        if (frames[i].left != left || frames[i].width != width) {
            return true;
        }
    }
    return false;
}

CollapsedRefit refitCollapsed(int32_t mode, const WindowRect& current, int summaryWidth,
                              int windowWidth) {
    CollapsedRefit out;
    switch (mode) {
    case kAnchorModeLeft:
        out.left = current.left;
        out.savedX = out.left;
        break;
    case kAnchorModeRight:
        out.left = current.left + current.width() - summaryWidth;
        out.savedX = current.right - windowWidth;
        break;
    default:
        out.left = current.left + (current.width() - summaryWidth) / 2;
        out.savedX = out.left - (windowWidth - summaryWidth) / 2;
        break;
    }
    return out;
}

std::string totalSummaryText(int lineCount, const DisplayTexts& texts) {
    return texts[DisplayTexts::kBirthdays] + " " + std::to_string(lineCount);
}

std::string todaySummaryText(int todayCount, const DisplayTexts& texts) {
    return std::to_string(todayCount) + " " + texts[DisplayTexts::kTodaySummary];
}

std::string summaryText(int32_t titleState, int lineCount, int todayCount,
                        const DisplayTexts& texts) {
    const std::string& title = texts[DisplayTexts::kBirthdays];
    switch (titleState) {
    case -2:
        return title + " " + std::to_string(todayCount);
    case -3:
        return title + " " + std::to_string(todayCount) + "+" +
               std::to_string(lineCount - todayCount);
    default:
        return totalSummaryText(lineCount, texts);
    }
}

AlternationStep alternateTitle(int32_t titleState, int lineCount, int todayCount,
                               const DisplayTexts& texts) {
    AlternationStep step;
    if (titleState == 0) {
        step = {true, 1, todaySummaryText(todayCount, texts)};
    } else if (titleState == 1) {
        step = {true, 0, totalSummaryText(lineCount, texts)};
    }
    return step;
}

Placement keepCaptionOnScreen(int x, int y, int width, int screenWidth, int screenHeight,
                              int captionHeight) {
    Placement p{x, y};
    if (p.x < 0) {
        p.x = 0;
    } else if (static_cast<int64_t>(p.x) + width > screenWidth) {
        p.x = screenWidth - width;
    }
    const int lowest = screenHeight - captionHeight;
    if (p.y < 0) {
        p.y = 0;
    } else if (p.y > lowest) {
        p.y = lowest;
    }
    return p;
}
