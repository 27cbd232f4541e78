// support/layer.h: the scene layers and tags of the game's objects. The game
// names none of its own yet; objects use the engine's built-in layers.
#pragma once

enum class Layer : int {};
enum class Tag : int {};
