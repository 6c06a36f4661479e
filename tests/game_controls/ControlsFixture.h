#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Trace.h"
#include "sourceQRV/controls/Controls.h"
#include "sourceQRV/controls/PlayerSettings.h"
#include "tests/engine_input_actions/ActionFixture.h"
#include "tests/support/GameStatics.h"

namespace gametest {

// The engine fixture with trace lines collected and the players forgotten after each test.
class ControlsFixture : public vxtest::ActionFixture {
protected:
    void SetUp() override {
        ActionFixture::SetUp();
        vx::traceFunction() = [this](const std::string& line, const vx::TracePosition&) { traces.push_back(line); };
    }
    void TearDown() override {
        game::testing::resetGameStatics();
        ActionFixture::TearDown();
    }

    // Input ids of an action's inputs, in order.
    static std::vector<int32_t> ids(const vx::VxActionDigital& action) {
        std::vector<int32_t> out;
        for (auto& input : action.inputs) out.push_back(input->inputID);
        return out;
    }

    std::vector<std::string> traces;
};

}  // namespace gametest
