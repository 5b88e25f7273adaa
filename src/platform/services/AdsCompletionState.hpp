#pragma once

namespace eng {

// How a shown advertisement ended.
enum class AdsCompletionState { Skipped = 0, Completed = 1, Unknown = 2 };

}  // namespace eng
