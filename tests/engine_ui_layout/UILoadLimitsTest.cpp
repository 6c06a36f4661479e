/*
 * Checks that a layout stops building widgets after 4096 and that a layout file above
 * kMaxFileBytes is treated as missing, with a trace line in either case. The fixture replaces the
 * global trace function with one that collects lines, and the tests empty that list before each
 * case, so traced() speaks of the current load. The standard function is put back on teardown
 * because the lambda holds a pointer to the fixture.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Trace.h"
#include "engine/ui/util/UAssetPaths.h"
#include "tests/engine_ui_layout/UILayoutTestSupport.h"

namespace {

class UILoadLimitsTest : public UILayoutTest {
protected:
    void SetUp() override {
        UILayoutTest::SetUp();
        vx::traceFunction() = [this](const std::string& line, const vx::TracePosition&) { traces.push_back(line); };
    }
    void TearDown() override {
        vx::traceFunction() = vx::standardTrace;
        UILayoutTest::TearDown();
    }
    bool traced(const std::string& a, const std::string& b = "") const {
        // Both parts must occur in the same line. An empty b is found in any string, so a single
        // argument tests a alone.
        return std::any_of(traces.begin(), traces.end(), [&](const std::string& t) {
            return t.find(a) != std::string::npos && t.find(b) != std::string::npos;
        });
    }
    std::vector<std::string> traces;
};

TEST_F(UILoadLimitsTest, WidgetsPastTheTreeCountAreNotBuiltAndSaidSo) {
    const int limit = 4096;
    struct Case {
        int inRoot, inInjected;
    };
    // Exactly at the limit, three past it, and one past it through injection: 4095 + 2 = 4097.
    for (const Case& c : {Case{limit, 0}, Case{limit + 3, 0}, Case{limit - 1, 2}}) {
        traces.clear();
        std::string injected = "<data>";
        for (int i = 0; i < c.inInjected; ++i) injected += "<sprite id=\"i" + std::to_string(i) + "\" width=\"1\" height=\"1\"/>";
        writeFile("assets/xml/more.xml", injected + "</data>");
        std::string text = "<data><inject id=\"more\"/>";
        for (int i = 0; i < c.inRoot; ++i) text += "<sprite id=\"s" + std::to_string(i) + "\" width=\"1\" height=\"1\"/>";
        auto ui = layout(text + "</data>");
        const int total = c.inRoot + c.inInjected;
        // The injected widgets come first, so the last ones of the root are the ones left out.
        EXPECT_NE(ui->getAsset(c.inInjected ? "i" + std::to_string(c.inInjected - 1) : "s0"), nullptr);
        // The last root sprite that still fits. For 4095 + 2 that is min(4097, 4096) - 2 - 1, so
        // s4093 exists and s4094 does not.
        EXPECT_NE(ui->getAsset("s" + std::to_string(std::min(total, limit) - c.inInjected - 1)), nullptr);
        EXPECT_EQ(ui->getAsset("s" + std::to_string(c.inRoot - 1)) != nullptr, total <= limit)
            << c.inRoot << " + " << c.inInjected;
        EXPECT_EQ(traced("more than 4096 widgets"), total > limit) << c.inRoot << " + " << c.inInjected;
    }
}

TEST_F(UILoadLimitsTest, LayoutFilesPastTheSizeLimitLoadAsMissingNamingTheLimit) {
    const std::string widget = R"(<data><sprite id="far" width="2" height="2"/>)";
    for (std::uint64_t size : {vx::U::kMaxFileBytes, vx::U::kMaxFileBytes + 1}) {
        traces.clear();
        // The 7 is the length of the closing tag, so the file is exactly size bytes long and
        // remains well-formed.
        writeFile("assets/xml/big.xml", widget + std::string(size - widget.size() - 7, ' ') + "</data>");
        auto ui = layout(R"(<data><inject id="big"/></data>)");
        EXPECT_EQ(ui->getAsset("far") != nullptr, size <= vx::U::kMaxFileBytes) << size;
        EXPECT_EQ(bool(vx::U::readXml("assets/xml/big.xml")), size <= vx::U::kMaxFileBytes) << size;
        EXPECT_EQ(traced("big.xml\": too large", "the limit is 4 MiB"), size > vx::U::kMaxFileBytes) << size;
    }
}

}  // namespace
