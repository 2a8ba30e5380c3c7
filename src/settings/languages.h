// The interface's texts in English and Russian: the table the language switch walks, in its
// order, and the About window's texts.
#pragma once

#include <QString>

#include <array>

#include "fileerror.h"

namespace settings {

enum class Language { English, Russian };

// The language the "English" item's check mark stands for.
constexpr Language LanguageOf(bool english) { return english ? Language::English : Language::Russian; }

// What each entry of the switch sets, in the order of the switch.
enum class TextTarget {
    EnglishCheck,  // check mark of the "English" menu item
    RussianCheck,  // check mark of the "Russian" menu item
    GameMenu,
    ExitItem,
    LevelCaption,
    ScoreCaption,
    StartButton,
    PauseButton,
    AboutItem,
    EndButton,
    ShowPicturesItem,
    SimpleModeItem,
    LevelChoiceCaption,
    LanguageMenu,
    EnglishItem,
    RussianItem,
    OfWord,            // separator of the pictures viewer's counter
    PicturesCaption,   // caption of the pictures viewer
    NextLevelMessage,  // message at a level completion
    GameOverMessage,   // message when a game is lost
    SponsorCaption,
    AllLevelsDoneMessage,  // message when the last level has been completed
};

// Texts are UTF-8. A check-mark entry (EnglishCheck, RussianCheck) holds "1" for set and ""
// for cleared.
// "&" marks the next letter as the accelerator.
struct TextEntry {
    TextTarget target;
    const char* english;
    const char* russian;
};

// All 22 entries, in the order in which the switch sets them.
const std::array<TextEntry, 22>& MainTexts();

enum class AboutTarget { Caption, Version, Copyright, Comments };

struct AboutEntry {
    AboutTarget target;
    const char* english;
    const char* russian;
};

// The About window's four texts, in the order in which it sets them.
const std::array<AboutEntry, 4>& AboutTexts();

QString TextFor(const TextEntry& entry, Language language);
QString TextFor(const AboutEntry& entry, Language language);

// A file error in the player's words, e.g. Cannot read "tumbrix.sav": read beyond end of file.
// A system error with no words of ours keeps the system's own.
QString FileErrorText(FileAction action, const QString& path, const FileStatus& status, Language language);
QString FileErrorText(const FileError& error, Language language);

// The other texts of the interface, which no switch order binds: names the screen readers
// announce, the viewer's words and the link box.
enum class UiText {
    RotatePiece,
    MovePieceLeft,
    DropPiece,
    MovePieceRight,
    WebSite,  // after a sponsor's name
    RewardPicture,
    CoverOverPicture,
    PreviousPicture,
    NextPicture,
    CloseViewer,
    PictureNumber,
    WriteToAuthor,
    HomePage,
    OkButton,
    CloseAbout,
    // The box shown when the desktop reports that it could not open a link's address; the
    // address follows the text.
    LinkNotOpened,
    // The box shown when a step ran out of memory; made of fixed words only.
    OutOfMemory,
    // The box shown for an error that says nothing of itself.
    UnexpectedError,
};

QString TextFor(UiText text, Language language);

// What kept a reward picture from being shown.
enum class PictureProblem {
    Missing,      // no picture of that number
    Unreadable,   // its bytes could not be read
    Undecodable,  // the decoder could not be started
    Damaged,      // its data is not a whole picture
    TooLarge,     // no memory for its pixels
};
// A picture's error in the player's words, e.g. Reward picture 3 is damaged: <detail>. The
// detail is the reader's or the decoder's own words, ending with a full stop.
QString PictureErrorText(PictureProblem problem, int number, const QString& detail, Language language);
// The text a target of the switch takes in language.
QString TextFor(TextTarget target, Language language);

}  // namespace settings
