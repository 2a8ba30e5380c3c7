#include "languages.h"

namespace settings {

namespace {

constexpr char Set[] = "1";
constexpr char Cleared[] = "";

constexpr std::array<TextEntry, 21> Main{{
    {TextTarget::EnglishCheck, Set, Cleared},
    {TextTarget::RussianCheck, Cleared, Set},
    {TextTarget::File1, "File", "Файл"},
    {TextTarget::Exit1, "Exit", "Выход"},
    {TextTarget::LabLevel, "Level:", "Уровень:"},
    {TextTarget::LabScore, "Score:", "Очки:"},
    {TextTarget::SpButStart, "&Start game", "Начать игру"},
    {TextTarget::SpButPause, "&Pause", "Пауза"},
    {TextTarget::About1, "&About", "О программе"},
    {TextTarget::SpButEnd, "&End game", "Закончить"},
    {TextTarget::Showpictures1, "Show pictures", "Показать картинки"},
    {TextTarget::PlaySimpletumbrix1, "Play simple tumbrix", "Обычный тумбрикс"},
    {TextTarget::LabChLev, "Choose level:", "Выберите уровень:"},
    {TextTarget::Language1, "Language", "Язык"},
    {TextTarget::English1, "English", "Английский"},
    {TextTarget::Russian1, "Russian", "Русский"},
    {TextTarget::OfWord, " of ", " из "},
    {TextTarget::PicturesCaption, "Opened girls", "Открытые девочки"},
    {TextTarget::MsgNextLevel, "You proceded to the next level. Game status was saved.",
     "Вы перешли на следующий уровень. Игра была сохранена."},
    {TextTarget::MsgGameOver, "Game over! Try again.", "Вы проиграли! Попробуйте снова."},
    {TextTarget::LabSponsor, "Sponsors:", "Спонсоры:"},
}};

constexpr std::array<AboutEntry, 4> About{{
    {AboutTarget::Caption, "About", "О программе"},
    {AboutTarget::Version, "Version: 1.0", "Версия: 1.0"},
    {AboutTarget::Copyright, "Copyright © 2026 the Morvane developers", "© 2026 Разработчики Morvane"},
    {AboutTarget::Comments, "All rights reserved", "Все права защищены"},
}};

}  // namespace

const std::array<TextEntry, 21>& MainTexts() {
    return Main;
}

const std::array<AboutEntry, 4>& AboutTexts() {
    return About;
}

bool IsCheckMark(TextTarget target) {
    return target == TextTarget::EnglishCheck || target == TextTarget::RussianCheck;
}

QString TextFor(const TextEntry& entry, Language language) {
    return QString::fromUtf8(language == Language::English ? entry.english : entry.russian);
}

QString TextFor(const AboutEntry& entry, Language language) {
    return QString::fromUtf8(language == Language::English ? entry.english : entry.russian);
}

const MessageEntry& MsgLinkNotOpened() {
    static const MessageEntry entry{
        "This address could not be opened: no program on this computer took it. You can copy it "
        "from here and open it yourself.",
        "Не удалось открыть этот адрес: ни одна программа на этом компьютере его не приняла. "
        "Его можно скопировать отсюда и открыть самостоятельно."};
    return entry;
}

QString TextFor(const MessageEntry& entry, Language language) {
    return QString::fromUtf8(language == Language::English ? entry.english : entry.russian);
}

}  // namespace settings
