/*
 * Reads a log of the texts drawn in each frame and finds those that overlap, are cut by a panel or
 * cross the window's edge. textLayoutReport parses the log with readTextLog, passes the lines to
 * textLayoutFaults and shortens what comes back to a report. textLayoutFaults groups the lines by
 * frame, sorts each group by drawing order and tests each text against the ones drawn before it.
 * An overlap or edge crossing is dropped when an entry of the matching allow-list covers it, and
 * one such entry also looks at the next logged frame.
 */
#include "tests/support/TextLayoutCheck.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

namespace vxtest {
namespace {

using Shown = std::vector<const ShownText*>;

// Where one text is meant to lie over another or past the window's edge; `next` holds the
// texts of the log's next frame.
struct Allowance {
    const char* reason;
    // In an edge check `under` and `over` are the same text, because the check passes it twice.
    std::function<bool(const ShownText& under, const ShownText& over, const Shown& next)> covers;
};

// The comparisons are strict, so boxes that only touch do not meet: a right side of 100 against a
// left side of 100 gives 100 > 100, which is false.
bool meet(const ShownText& a, const ShownText& b) {
    return std::min(a.right, b.right) > std::max(a.left, b.left) &&
           std::min(a.bottom, b.bottom) > std::max(a.top, b.top);
}

// Shared edges count as inside, so a panel of exactly the text's size contains it.
bool contains(const ShownText& outer, const ShownText& inner) {
    return outer.left <= inner.left && outer.top <= inner.top && outer.right >= inner.right &&
           outer.bottom >= inner.bottom;
}

// The two texts no longer meet in `next`, or one of them is gone.
bool apartIn(const Shown& next, const ShownText& a, const ShownText& b) {
    // The log gives a text no identity across frames, so it is found again by kind and wording;
    // its position is left out because it is expected to change.
    const auto same = [](const ShownText& x, const ShownText& y) { return x.kind == y.kind && x.text == y.text; };
    for (const ShownText* x : next)
        for (const ShownText* y : next)
            if (x != y && same(*x, a) && same(*y, b) && meet(*x, *y)) return false;
    // An empty `next` also ends here, so a pair in the last logged frame counts as apart.
    return true;
}

// Searching backwards from position 0 can match only at the start, so the rest of the text is not
// scanned.
bool startsWith(const std::string& text, const char* part) { return text.rfind(part, 0) == 0; }

const std::vector<Allowance>& overlapAllowances() {
    static const std::vector<Allowance> list = {
        {"the frame counter is drawn over the whole game, whatever screen is below",
         [](const ShownText&, const ShownText& over, const Shown&) { return over.layer == "top"; }},
        {"the pause menu is opened over the frozen song and dims it with its backdrop; its offset line stands "
         "where the song's watermark and score line are",
         [](const ShownText& under, const ShownText& over, const Shown&) {
             // Two texts on the same layer are not covered, so an overlap within the pause menu
             // itself is still reported.
             return over.owner == "PauseSubState" && under.layer != over.layer;
         }},
        {"the rows of a menu list glide to slots 156 px apart about the window's middle, so the rows two away "
         "from the selection pass under the screen's fixed lines at its top and bottom",
         [](const ShownText& under, const ShownText& over, const Shown&) {
             // `fixed` is the text that is not a row; the test below first requires exactly one
             // row in the pair, so two rows over each other never pass here.
             const ShownText& fixed = under.kind == "menu-item" ? over : under;
             return (under.kind == "menu-item") != (over.kind == "menu-item") &&
                    (fixed.bottom <= 120 || fixed.top >= 600);
         }},
        {"a dialogue line is drawn over its own drop shadow, 2 px down and right, which copies the typed text "
         "one step behind",
         [](const ShownText& under, const ShownText& over, const Shown&) {
             // With "Hel" as the shadow and "Hell" above it, the prefix test holds; 3 px leaves
             // one pixel of play beyond the 2 px offset.
             return under.owner == over.owner && startsWith(over.text, under.text.c_str()) &&
                    std::abs(over.left - under.left) <= 3 && std::abs(over.top - under.top) <= 3;
         }},
        {"a row of a menu list made again (an option changed) starts at its place in the list and glides to its "
         "slot, over its neighbours until the next frame of the log",
         [](const ShownText& under, const ShownText& over, const Shown& next) {
             // An overlap that lasts into the next logged frame is not covered and is reported.
             return under.kind == "menu-item" && over.kind == "menu-item" && under.owner == over.owner &&
                    apartIn(next, under, over);
         }},
    };
    return list;
}

const std::vector<Allowance>& edgeAllowances() {
    static const std::vector<Allowance> list = {
        {"the rows of a menu list glide in and out past the window's top and bottom",
         [](const ShownText&, const ShownText& text, const Shown&) { return text.kind == "menu-item"; }},
        {"the options menu's bottom line springs up into place from below the window as the menu opens",
         [](const ShownText&, const ShownText& text, const Shown&) {
             return text.owner == "OptionsMenu" && text.top >= 690 && startsWith(text.text, "Offset (Left, Right");
         }},
        {"the song's beat pulse zooms the whole HUD about the window's centre by up to 6 %; the watermark and "
         "the score line stand 4 px above the bottom (the watermark 4 px from the left edge), so they cross the "
         "edge during the pulse",
         [](const ShownText&, const ShownText& text, const Shown&) {
             // At 6 % a bottom of 716 moves to 360 + 356 * 1.06 = 737.4, and a left of 4 to 640 -
             // 636 * 1.06 = -34.2, so the limits of 740 and -40 just take in the full pulse.
             return text.owner == "PlayState" && text.top >= 680 && text.bottom <= 740 && text.left >= -40;
         }},
    };
    return list;
}

// One matching entry is enough, so a new entry should be as narrow as its case: a broad one hides
// real faults in every frame.
bool allowed(const std::vector<Allowance>& list, const ShownText& under, const ShownText& over, const Shown& next) {
    return std::any_of(list.begin(), list.end(), [&](const Allowance& a) { return a.covers(under, over, next); });
}

std::string describe(const ShownText& t) {
    std::ostringstream out;
    out << t.owner << " " << t.kind << " \"" << t.text.substr(0, 60) << "\" at (" << t.left << ", " << t.top << ")-("
        << t.right << ", " << t.bottom << ")";
    return out.str();
}

}  // namespace

std::vector<ShownText> readTextLog(const std::filesystem::path& path) {
    std::vector<ShownText> texts;
    // A file that cannot be opened gives no lines and so an empty list, which textLayoutReport
    // turns into a message.
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        ShownText t;
        if (!(words >> t.frame >> t.layer >> t.order >> t.left >> t.top >> t.right >> t.bottom >> t.kind >> t.owner))
            continue;
        // The wording is the rest of the line, spaces included, so it has to be the last field; a
        // line with no wording is kept with an empty text.
        std::getline(words >> std::ws, t.text);
        texts.push_back(t);
    }
    return texts;
}

std::vector<std::string> textLayoutFaults(const std::vector<ShownText>& texts, int width, int height) {
    // The map keeps the frames in rising order, so std::next gives the next logged frame even when
    // numbers are skipped. It holds pointers into `texts`, which must outlive it unchanged.
    std::map<int, Shown> frames;
    for (const ShownText& t : texts) frames[t.frame].push_back(&t);
    // From here on a lower index means drawn earlier, which the loops over `j < i` rely on.
    for (auto& [frame, shown] : frames)
        std::sort(shown.begin(), shown.end(), [](auto* a, auto* b) { return a->order < b->order; });
    std::vector<std::string> faults;
    const Shown none;
    for (auto it = frames.begin(); it != frames.end(); ++it) {
        const Shown& shown = it->second;
        const Shown& next = std::next(it) != frames.end() ? std::next(it)->second : none;
        const std::string at = "frame " + std::to_string(it->first) + ": ";
        // A text wholly under a panel drawn after it is hidden from the texts drawn after the panel.
        const auto hidden = [&](const ShownText& under, const ShownText& over) {
            // The panel must lie strictly between the two: text 3, panel 5 and text 7 hide the
            // first, while a panel at 8 does not.
            return std::any_of(shown.begin(), shown.end(), [&](const ShownText* p) {
                return p->kind == "panel" && p->order > under.order && p->order < over.order && contains(*p, under);
            });
        };
        for (size_t i = 0; i < shown.size(); ++i) {
            const ShownText& t = *shown[i];
            if (t.kind == "panel") {
                // A text wholly under the panel is simply hidden; only one that sticks out is a
                // fault.
                for (size_t j = 0; j < i; ++j)
                    if (shown[j]->kind != "panel" && meet(*shown[j], t) && !contains(t, *shown[j]))
                        faults.push_back(at + describe(*shown[j]) + " is partly covered by a panel at (" +
                                         std::to_string(t.left) + ", " + std::to_string(t.top) + ")-(" +
                                         std::to_string(t.right) + ", " + std::to_string(t.bottom) + ")");
                continue;
            }
            // A text wholly outside the window is not seen and is no fault; one from -5 to 40 is
            // seen but not inside.
            const bool seen = t.right > 0 && t.left < width && t.bottom > 0 && t.top < height;
            const bool inside = t.left >= 0 && t.top >= 0 && t.right <= width && t.bottom <= height;
            if (seen && !inside && !allowed(edgeAllowances(), t, t, next))
                faults.push_back(at + describe(t) + " crosses the window's edge");
            for (size_t j = 0; j < i; ++j) {
                const ShownText& under = *shown[j];
                if (under.kind != "panel" && meet(under, t) && !hidden(under, t) &&
                    !allowed(overlapAllowances(), under, t, next))
                    faults.push_back(at + describe(t) + " lies over " + describe(under));
            }
        }
    }
    return faults;
}

std::string textLayoutReport(const std::filesystem::path& path) {
    const auto texts = readTextLog(path);
    // Without this a run that logged nothing would give an empty report and pass.
    if (texts.empty()) return "no text in the log " + path.string();
    const auto faults = textLayoutFaults(texts);
    std::string report;
    for (size_t i = 0; i < faults.size() && i < 12; ++i) report += faults[i] + "\n";
    if (faults.size() > 12) report += "... " + std::to_string(faults.size()) + " faults in all\n";
    return report;
}

}  // namespace vxtest
