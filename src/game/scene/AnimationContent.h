#pragma once
// The game's animation clips (content/animations.json), read once per content folder and kept for
// the program, since animators point at them.
namespace sl {

class AnimatorClips;
class Storage;

const AnimatorClips& GameAnimationClips(const Storage& storage);

}  // namespace sl
