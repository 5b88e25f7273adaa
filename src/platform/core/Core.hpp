#pragma once

// Everything a game component needs from the engine core.
#include "platform/core/Component.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Event.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Math.hpp"
#include "platform/core/Random.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/Sequence.hpp"
#include "platform/core/Time.hpp"
