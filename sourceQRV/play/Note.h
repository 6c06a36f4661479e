#pragma once
#include <memory>
#include <string>

#include "engine/sprite/VxSprite.h"

namespace game {

// One note of the chart: a tap note (head) or one piece of a hold. It builds its own
// graphic for the chart's note style and tracks its hit window every frame.
// Made with vx::VxSprite::create<Note>(strumTime, noteData, prevNote, sustain).
class Note : public vx::VxSprite {
public:
    using Ptr = std::shared_ptr<Note>;

    static constexpr double swagWidth = 160 * 0.7;
    static constexpr int PURP_NOTE = 0;
    static constexpr int BLUE_NOTE = 1;
    static constexpr int GREEN_NOTE = 2;
    static constexpr int RED_NOTE = 3;

    // The lane's colour, "purple", "blue", "green" or "red"; empty for other lanes.
    static std::string colorOf(int lane);

    Note(double strumTime, int noteData, Ptr prevNote = nullptr, bool sustain = false);
    // Unlinks a long chain of predecessors one by one, never recursively.
    ~Note() override;
    std::string className() const override { return "Note"; }

    double strumTime = 0;
    bool mustPress = false;
    int noteData = 0;
    bool canBeHit = false;
    bool tooLate = false;
    bool wasGoodHit = false;
    // The note made before this one; the note itself when it had none (never null).
    Ptr get_prevNote();
    bool modifiedByLua = false;
    double sustainLength = 0;
    bool isSustainNote = false;
    double noteScore = 1;
    std::string rating = "shit";

    void update(double elapsed) override;

    // Registers the class for creation by name and its by-name properties (once).
    static void registerClass();

protected:
    void postConstruct() override;

private:
    // Null stands for the note itself, so a note never owns itself.
    Ptr prevNote_;
    void buildGraphic();
    void shapeSustain();
};

}  // namespace game
