/*
 * Picks the note's wording at each showing, by whether lastGames is empty.
 */
#include "scenes/ExitNote.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/data/GameUser.h"

void ExitNote::Shown() {
  if (auto* text = object().GetComponent<engine::Text>())
    text->text = GameUser::Instance().lastGames.empty() ? kNone : kKept;
}
