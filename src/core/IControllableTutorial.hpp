#pragma once

namespace vastyn {

// The level's tutorial, run instead of the normal start on a level's first
// play; it starts the run itself when it is over.
class IControllableTutorial {
public:
    virtual ~IControllableTutorial() = default;
    virtual void StartTutorial() = 0;
};

}  // namespace vastyn
