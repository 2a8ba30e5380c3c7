// The language the game speaks. The texts are written in English in the code; the Russian
// translation travels inside the program and is put in force, or taken away, for every window
// at once. Each window words itself again when Qt tells it the language changed.
#pragma once

namespace language {

enum class Language { English, Russian };

// Puts `language` in force: English takes the texts as written, Russian installs the translation
// built into the program. Every window has been told (QEvent::LanguageChange) before this returns.
// Nothing happens when `language` is in force already.
void Use(Language language);

// The language in force; English until Use says otherwise.
Language InUse();

}  // namespace language
