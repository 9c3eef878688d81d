#pragma once
namespace eng {
class Engine;
}

// Builds "MatchingGame": the board's screen-pixel canvas with its controller and
// card template, the difficulty toggle and back button in the column left of the
// board, the results screen (hidden) and the loading overlay. Object names are
// listed in docs/matching.md.
void BuildMatchingGameScene(eng::Engine& e);
