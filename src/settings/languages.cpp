/*
 * Holds the interface's English and Russian texts in fixed tables and looks them up by their key.
 * Each lookup walks its table and picks a column with In; a key that is not in the table gives an
 * empty string. A file error's text is built in two steps: first the fault's words, or the
 * system's own message for FileFault::System, then the action's pattern filled with the native
 * path and those words.
 */
#include "languages.h"

#include <QDir>

namespace settings {

namespace {

// In each language exactly one of the two check-mark entries is Set, so only the chosen item is
// marked.
constexpr char Set[] = "1";
constexpr char Cleared[] = "";

// Listed in TextTarget's order, which is the order MainTexts hands to the switch. The count 22 is
// written both here and in MainTexts' return type, and the two must agree.
constexpr std::array<TextEntry, 22> Main{{
    {TextTarget::EnglishCheck, Set, Cleared},
    {TextTarget::RussianCheck, Cleared, Set},
    {TextTarget::GameMenu, "File", "Файл"},
    {TextTarget::ExitItem, "Exit", "Выход"},
    {TextTarget::LevelCaption, "Level:", "Уровень:"},
    {TextTarget::ScoreCaption, "Score:", "Очки:"},
    {TextTarget::StartButton, "&Start game", "Начать игру"},
    {TextTarget::PauseButton, "&Pause", "Пауза"},
    {TextTarget::AboutItem, "&About", "О программе"},
    {TextTarget::EndButton, "&End game", "Закончить"},
    {TextTarget::ShowPicturesItem, "Show pictures", "Показать картинки"},
    {TextTarget::SimpleModeItem, "Play simple tumbrix", "Обычный тумбрикс"},
    {TextTarget::LevelChoiceCaption, "Choose level:", "Выберите уровень:"},
    {TextTarget::LanguageMenu, "Language", "Язык"},
    {TextTarget::EnglishItem, "English", "Английский"},
    {TextTarget::RussianItem, "Russian", "Русский"},
    {TextTarget::OfWord, " of ", " из "},
    {TextTarget::PicturesCaption, "Opened girls", "Открытые девочки"},
    {TextTarget::NextLevelMessage, "You proceded to the next level. Game status was saved.",
     "Вы перешли на следующий уровень. Игра была сохранена."},
    {TextTarget::GameOverMessage, "Game over! Try again.", "Вы проиграли! Попробуйте снова."},
    {TextTarget::SponsorCaption, "Sponsors:", "Спонсоры:"},
    {TextTarget::AllLevelsDoneMessage,
     "Congratulations! You have completed every level. All fifteen pictures are yours to see again with "
     "\"Show pictures\" in the File menu.",
     "Поздравляем! Вы прошли все уровни. Все пятнадцать картинок можно снова посмотреть командой "
     "«Показать картинки» в меню «Файл»."},
}};

// The version macro is joined to each literal at compile time, so it must expand to a string
// literal.
constexpr std::array<AboutEntry, 4> About{{
    {AboutTarget::Caption, "About", "О программе"},
    {AboutTarget::Version, "Version: " MORVANE_VERSION, "Версия: " MORVANE_VERSION},
    {AboutTarget::Copyright, "Copyright © 2026 the Morvane developers", "© 2026 Разработчики Morvane"},
    {AboutTarget::Comments, "All rights reserved", "Все права защищены"},
}};

// These texts are looked up by key, so the table's order does not matter.
struct UiEntry {
    UiText text;
    const char* english;
    const char* russian;
};

// A UiText value that has no entry here makes TextFor return an empty string.
constexpr UiEntry Ui[] = {
    {UiText::RotatePiece, "Rotate the piece", "Повернуть фигуру"},
    {UiText::MovePieceLeft, "Move the piece left", "Сдвинуть фигуру влево"},
    {UiText::DropPiece, "Drop the piece", "Сбросить фигуру"},
    {UiText::MovePieceRight, "Move the piece right", "Сдвинуть фигуру вправо"},
    {UiText::WebSite, ": web site", ": сайт"},
    {UiText::RewardPicture, "Reward picture", "Картинка-награда"},
    {UiText::CoverOverPicture, "Cover over the picture", "Шторка над картинкой"},
    {UiText::PreviousPicture, "Previous picture", "Предыдущая картинка"},
    {UiText::NextPicture, "Next picture", "Следующая картинка"},
    {UiText::CloseViewer, "Close the viewer", "Закрыть просмотр"},
    {UiText::PictureNumber, "Picture number", "Номер картинки"},
    {UiText::WriteToAuthor, "Write to the author", "Написать автору"},
    {UiText::HomePage, "Home page", "Домашняя страница"},
    {UiText::OkButton, "OK", "ОК"},
    {UiText::CloseAbout, "Close the About window", "Закрыть окно «О программе»"},
    {UiText::LinkNotOpened,
     "This address could not be opened: no program on this computer took it. You can copy it "
     "from here and open it yourself.",
     "Не удалось открыть этот адрес: ни одна программа на этом компьютере его не приняла. "
     "Его можно скопировать отсюда и открыть самостоятельно."},
    {UiText::OutOfMemory, "There was not enough memory for the last step; it was not done.",
     "Для последнего действия не хватило памяти; оно не выполнено."},
    {UiText::UnexpectedError, "An unexpected error occurred.", "Произошла непредвиденная ошибка."},
};

struct PictureEntry {
    PictureProblem problem;
    const char* english;  // %1 the picture's number, %2 the detail
    const char* russian;
};

// The Missing and TooLarge patterns have no %2, so PictureErrorText leaves the detail out of their
// text.
constexpr PictureEntry PictureProblems[] = {
    {PictureProblem::Missing, "Reward picture %1 does not exist.", "Картинки-награды %1 нет."},
    {PictureProblem::Unreadable, "Reward picture %1 cannot be read: %2",
     "Картинку-награду %1 не удалось прочитать: %2"},
    {PictureProblem::Undecodable, "Reward picture %1 cannot be decoded: %2",
     "Картинку-награду %1 не удалось раскодировать: %2"},
    {PictureProblem::Damaged, "Reward picture %1 is damaged: %2", "Картинка-награда %1 повреждена: %2"},
    {PictureProblem::TooLarge, "Reward picture %1 is too large to decode: out of memory.",
     "Картинка-награда %1 слишком велика: не хватает памяти."},
};

struct FaultEntry {
    FileFault fault;
    const char* english;
    const char* russian;
};

// FileFault::System has no entry here, because FileErrorText takes the system's own message for
// it.
constexpr FaultEntry Faults[] = {
    {FileFault::AccessDenied, "access denied", "доступ запрещён"},
    {FileFault::FileNotFound, "file not found", "файл не найден"},
    {FileFault::PathNotFound, "path not found", "путь не найден"},
    {FileFault::ReadBeyondEnd, "read beyond end of file", "чтение за концом файла"},
    {FileFault::NoSpace, "no space left on the device", "на устройстве нет места"},
    {FileFault::DiskFull, "disk full", "диск заполнен"},
    {FileFault::QuotaExceeded, "disk quota exceeded", "превышена дисковая квота"},
    {FileFault::ReadOnlyFileSystem, "read-only file system", "файловая система только для чтения"},
    {FileFault::FileTooLarge, "file too large", "файл слишком велик"},
    {FileFault::IsFolder, "a folder has that name", "так называется папка"},
    {FileFault::InUse, "file in use", "файл занят"},
    {FileFault::TooManyOpenFiles, "too many open files", "слишком много открытых файлов"},
    {FileFault::NameTooLong, "file name too long", "слишком длинное имя файла"},
    {FileFault::DeviceError, "input/output error", "ошибка ввода-вывода"},
    {FileFault::CannotOpen, "the file cannot be opened", "файл не удаётся открыть"},
    {FileFault::CannotReplace, "the file cannot be replaced", "файл не удаётся заменить"},
    {FileFault::WriteFault, "write fault", "ошибка записи"},
    {FileFault::OutOfMemory, "out of memory", "не хватает памяти"},
    {FileFault::NotRegularFile, "it is not a regular file", "это не обычный файл"},
    {FileFault::AnotherCopySaving, "another copy of the game is saving", "другая копия игры сейчас сохраняет"},
    {FileFault::OtherUsersFile, "it belongs to another user", "он принадлежит другому пользователю"},
    {FileFault::OtherUsersLink, "it is a link that belongs to another user, and is not followed",
     "это ссылка другого пользователя, и по ней не переходят"},
    {FileFault::LinkLoop, "its links lead round in a circle", "его ссылки ведут по кругу"},
    {FileFault::MoreThanOneName, "it has another name too (a hard link), and is not written in place",
     "у него есть и другое имя (жёсткая ссылка), и поверх него не пишут"},
    {FileFault::TooLargeToRewrite, "it is too large to be rewritten in a moment, and was left as it was",
     "он слишком велик, чтобы быстро его переписать, и оставлен как был"},
    {FileFault::Unknown, "unknown error", "неизвестная ошибка"},
};

struct ActionEntry {
    FileAction action;
    const char* english;  // %1 the file, %2 what went wrong
    const char* russian;
};

// The action's sentence; the fault's words, built in FileErrorText, go into %2.
constexpr ActionEntry Actions[] = {
    {FileAction::Read, "Cannot read \"%1\": %2.", "Не удалось прочитать «%1»: %2."},
    {FileAction::Write, "Cannot write \"%1\": %2.", "Не удалось записать «%1»: %2."},
    {FileAction::ReadBeforeWrite, "Cannot write \"%1\": the level it holds cannot be read (%2).",
     "Не удалось записать «%1»: записанный в нём уровень не читается (%2)."},
};

// Added to the fault of a write in place whose old content could not be written back.
constexpr const char* NotPutBack[] = {"the old content could not be put back", "прежнее содержимое вернуть не удалось"};

// Gives the English column for Language::English and the Russian column for anything else.
const char* In(Language language, const char* english, const char* russian) {
    return language == Language::English ? english : russian;
}

}  // namespace

// The texts are UTF-8, so the Russian ones must be decoded with fromUtf8 to keep their letters.
QString TextFor(UiText text, Language language) {
    for (const UiEntry& entry : Ui)
        if (entry.text == text) return QString::fromUtf8(In(language, entry.english, entry.russian));
    return {};
}

QString TextFor(TextTarget target, Language language) {
    for (const TextEntry& entry : Main)
        if (entry.target == target) return TextFor(entry, language);
    return {};
}

QString PictureErrorText(PictureProblem problem, int number, const QString& detail, Language language) {
    for (const PictureEntry& entry : PictureProblems)
        if (entry.problem == problem) {
            const QString pattern = QString::fromUtf8(In(language, entry.english, entry.russian));
            // arg(number) fills %1, then arg(detail) fills the lowest marker left, %2. The detail
            // is passed only where the pattern has a place for it.
            return pattern.contains(QLatin1String("%2")) ? pattern.arg(number).arg(detail) : pattern.arg(number);
        }
    return {};
}

QString FileErrorText(FileAction action, const QString& path, const FileStatus& status, Language language) {
    QString fault;
    if (status.fault == FileFault::System) {
        // The platform's message for systemError, set in lower case so it reads inside the
        // sentence. It is not translated, whatever the language.
        fault = qt_error_string(status.systemError).toLower();
    } else {
        for (const FaultEntry& entry : Faults)
            if (entry.fault == status.fault) fault = QString::fromUtf8(In(language, entry.english, entry.russian));
    }
    // Example: NoSpace with notPutBack gives "no space left on the device; the old content could
    // not be put back".
    if (status.notPutBack)
        fault += QStringLiteral("; ") + QString::fromUtf8(In(language, NotPutBack[0], NotPutBack[1]));
    QString pattern;
    for (const ActionEntry& entry : Actions)
        if (entry.action == action) pattern = QString::fromUtf8(In(language, entry.english, entry.russian));
    // The two-argument arg fills %1 and %2 in one pass, so a "%" in the path or in the system's
    // words is not taken as a marker. Example: Write with DiskFull gives Cannot write "<path>":
    // disk full.
    return pattern.arg(QDir::toNativeSeparators(path), fault);
}

// Unpacks the error's action, path and status and passes them to the four-argument form.
QString FileErrorText(const FileError& error, Language language) {
    return FileErrorText(error.Action(), error.Path(), error.Status(), language);
}

// Returns references to the static tables, which stay valid for the whole run.
const std::array<TextEntry, 22>& MainTexts() { return Main; }

const std::array<AboutEntry, 4>& AboutTexts() { return About; }

// A check-mark entry gives "1" or "" here, which its caller reads as the mark.
QString TextFor(const TextEntry& entry, Language language) {
    return QString::fromUtf8(In(language, entry.english, entry.russian));
}

QString TextFor(const AboutEntry& entry, Language language) {
    return QString::fromUtf8(In(language, entry.english, entry.russian));
}

}  // namespace settings
