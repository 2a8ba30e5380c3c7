<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>about::AboutWindow</name>
    <message>
        <location filename="../src/about/aboutwindow.cpp" line="+114"/>
        <source>About</source>
        <extracomment>Fixed wording. Title of the About window (Russian &quot;О программе&quot;).</extracomment>
        <translation>О программе</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Version: %1</source>
        <extracomment>Fixed wording. The game&apos;s version under its name; %1 is the number, &quot;1.0&quot;.</extracomment>
        <translation>Версия: %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Copyright © 2026 the Morvane developers</source>
        <extracomment>The copyright line of the About window; &quot;Morvane&quot; is the game&apos;s name, kept as it is.</extracomment>
        <translation>© 2026 Разработчики Morvane</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>All rights reserved</source>
        <extracomment>Fixed wording. The line under the copyright line.</extracomment>
        <translation>Все права защищены</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>The game&apos;s emblem: coloured cubes</source>
        <extracomment>What a screen reader calls the picture at the top left of the About window: a few coloured cubes, the game&apos;s emblem.</extracomment>
        <translation>Эмблема игры: цветные кубики</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Write to the author</source>
        <extracomment>What a screen reader says of the link with the author&apos;s mail address.</extracomment>
        <translation>Написать автору</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Home page</source>
        <extracomment>What a screen reader says of the link with the game&apos;s web address.</extracomment>
        <translation>Домашняя страница</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>OK</source>
        <extracomment>What a screen reader calls the OK button, which shows &quot;OK&quot; in both languages and closes the About window (Russian &quot;ОК&quot;, in Cyrillic letters).</extracomment>
        <translation>ОК</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Close the About window</source>
        <extracomment>What a screen reader says the OK button does.</extracomment>
        <translation>Закрыть окно «О программе»</translation>
    </message>
</context>
<context>
    <name>files::FileError</name>
    <message>
        <location filename="../src/files/fileerror.cpp" line="+20"/>
        <source>access denied</source>
        <translation>доступ запрещён</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>file not found</source>
        <translation>файл не найден</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>path not found</source>
        <translation>путь не найден</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>read beyond end of file</source>
        <translation>чтение за концом файла</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>no space left on the device</source>
        <translation>на устройстве нет места</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>disk full</source>
        <translation>диск заполнен</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>disk quota exceeded</source>
        <translation>превышена дисковая квота</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>read-only file system</source>
        <translation>файловая система только для чтения</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>file too large</source>
        <translation>файл слишком велик</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>a folder has that name</source>
        <translation>так называется папка</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>file in use</source>
        <translation>файл занят</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>too many open files</source>
        <translation>слишком много открытых файлов</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>file name too long</source>
        <translation>слишком длинное имя файла</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>input/output error</source>
        <translation>ошибка ввода-вывода</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>the file cannot be replaced</source>
        <translation>файл не удаётся заменить</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>out of memory</source>
        <translation>не хватает памяти</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>it is not a regular file</source>
        <translation>это не обычный файл</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>another copy of the game is saving</source>
        <translation>другая копия игры сейчас сохраняет</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>it belongs to another user</source>
        <translation>он принадлежит другому пользователю</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>it is a link that belongs to another user, and is not followed</source>
        <translation>это ссылка другого пользователя, и по ней не переходят</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>its links lead round in a circle</source>
        <translation>его ссылки ведут по кругу</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>it has another name too (a hard link), and is not written in place</source>
        <translation>у него есть и другое имя (жёсткая ссылка), и поверх него не пишут</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>it is too large to be rewritten in a moment, and was left as it was</source>
        <translation>он слишком велик, чтобы быстро его переписать, и оставлен как был</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>unknown error</source>
        <translation>неизвестная ошибка</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Cannot read &quot;%1&quot;: %2.</source>
        <translation>Не удалось прочитать «%1»: %2.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Cannot write &quot;%1&quot;: %2.</source>
        <translation>Не удалось записать «%1»: %2.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Cannot write &quot;%1&quot;: the level it holds cannot be read (%2).</source>
        <translation>Не удалось записать «%1»: записанный в нём уровень не читается (%2).</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>the old content could not be put back</source>
        <translation>прежнее содержимое вернуть не удалось</translation>
    </message>
    <message>
        <location line="-25"/>
        <source>it is larger than 256 MB and was not read; the defaults are used</source>
        <translation>он больше 256 МБ и не был прочитан; взяты настройки по умолчанию</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>its folder could not be put on the disk, so a power loss may still undo the save</source>
        <translation>его папку не удалось записать на диск, и при отключении питания сохранение может пропасть</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>its group or access list could not be kept, so only you may open it now</source>
        <translation>его группу или список доступа сохранить не удалось, и теперь открыть его можете только вы</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>&quot;%1&quot; is saved, but %2.</source>
        <translation>«%1» сохранён, но %2.</translation>
    </message>
</context>
<context>
    <name>kit::LinkNotOpenedBox</name>
    <message>
        <location filename="../src/kit/linkopener.cpp" line="+59"/>
        <source>This address could not be opened: no program on this computer took it. You can copy it from here and open it yourself.

%1</source>
        <extracomment>Box shown when a link was clicked and no program on the computer opened its address; %1 is the address, on a line of its own.</extracomment>
        <translation>Не удалось открыть этот адрес: ни одна программа на этом компьютере его не приняла. Его можно скопировать отсюда и открыть самостоятельно.

%1</translation>
    </message>
</context>
<context>
    <name>pictures::PictureError</name>
    <message>
        <location filename="../src/pictures/picturestore.cpp" line="+25"/>
        <source>Reward picture %1 does not exist.</source>
        <extracomment>Error box; %1 is the number (1 to 15) of a reward picture the program carries.</extracomment>
        <translation>Картинки-награды %1 нет.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Reward picture %1 cannot be read: %2</source>
        <extracomment>Error box; %1 is the picture&apos;s number, %2 the reason, in English, as the system gives it.</extracomment>
        <translation>Картинку-награду %1 не удалось прочитать: %2</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Reward picture %1 cannot be decoded: %2</source>
        <extracomment>Error box; %1 is the picture&apos;s number, %2 the JPEG decoder&apos;s reason, in English.</extracomment>
        <translation>Картинку-награду %1 не удалось раскодировать: %2</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Reward picture %1 is damaged: %2</source>
        <extracomment>Error box; %1 is the picture&apos;s number, %2 what is wrong with it, in English.</extracomment>
        <translation>Картинка-награда %1 повреждена: %2</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Reward picture %1 is too large to decode: out of memory.</source>
        <extracomment>Error box; %1 is the picture&apos;s number.</extracomment>
        <translation>Картинка-награда %1 слишком велика: не хватает памяти.</translation>
    </message>
</context>
<context>
    <name>rewards::PicturesWindow</name>
    <message>
        <location filename="../src/rewards/pictureswindow.cpp" line="+81"/>
        <source>Opened girls</source>
        <extracomment>Fixed wording. Title of the window that shows the reward pictures of the levels won.</extracomment>
        <translation>Открытые девочки</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Previous picture</source>
        <extracomment>Name of the button with the left arrow: shows the picture before this one.</extracomment>
        <translation>Предыдущая картинка</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Next picture</source>
        <extracomment>Name of the button with the right arrow: shows the picture after this one.</extracomment>
        <translation>Следующая картинка</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Close the viewer</source>
        <extracomment>Name of the button that closes the pictures viewer.</extracomment>
        <translation>Закрыть просмотр</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Picture number</source>
        <extracomment>What a screen reader says of the counter &quot;2 of 5&quot; below the picture.</extracomment>
        <translation>Номер картинки</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Picture of level %1</source>
        <extracomment>What a screen reader calls the picture shown; %1 is the level whose picture it is.</extracomment>
        <translation>Картинка уровня %1</translation>
    </message>
    <message>
        <location line="+45"/>
        <source>%1 of %2</source>
        <extracomment>Fixed wording. The counter below the picture: %1 is the picture shown, %2 how many there are, &quot;2 of 5&quot; (Russian &quot;2 из 5&quot;), with a space on each side of the word.</extracomment>
        <translation>%1 из %2</translation>
    </message>
</context>
<context>
    <name>ui::GamePanel</name>
    <message>
        <location filename="../src/ui/gamepanel.cpp" line="+168"/>
        <source>Level:</source>
        <extracomment>Fixed wording. Caption above the read-out of the level being played (a number).</extracomment>
        <translation>Уровень:</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Score:</source>
        <extracomment>Fixed wording. Caption above the read-out of the points scored in this game.</extracomment>
        <translation>Очки:</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Sponsors:</source>
        <extracomment>Fixed wording. Heading above four links, each a sponsor&apos;s name.</extracomment>
        <translation>Спонсоры:</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Choose level:</source>
        <extracomment>Fixed wording. Caption of the slider that chooses the level the next game starts at; it wraps by words in a column 58 pixels wide, beside the chosen number.</extracomment>
        <translation>Выберите уровень:</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>&amp;Start game</source>
        <extracomment>Fixed wording. Button that starts a new game. No accelerator (&amp;) in Russian: Alt+S works in both languages.</extracomment>
        <translation>Начать игру</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>&amp;Pause</source>
        <extracomment>Fixed wording. Button that pauses and resumes the game; it stays down while paused. No accelerator (&amp;) in Russian: Alt+P works in both languages.</extracomment>
        <translation>Пауза</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>&amp;End game</source>
        <extracomment>Fixed wording. Button that ends the game in progress. No accelerator (&amp;) in Russian: Alt+E works in both languages.</extracomment>
        <translation>Закончить</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Rotate the piece</source>
        <extracomment>Name and tooltip of the button with the round arrow: turns the falling piece a quarter clockwise.</extracomment>
        <translation>Повернуть фигуру</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Move the piece left</source>
        <extracomment>Name and tooltip of the left arrow button: moves the falling piece one column left.</extracomment>
        <translation>Сдвинуть фигуру влево</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Drop the piece</source>
        <extracomment>Name and tooltip of the down arrow button: drops the falling piece to where it rests.</extracomment>
        <translation>Сбросить фигуру</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Move the piece right</source>
        <extracomment>Name and tooltip of the right arrow button: moves the falling piece one column right.</extracomment>
        <translation>Сдвинуть фигуру вправо</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Reward picture</source>
        <extracomment>What a screen reader calls the level&apos;s picture, which the points uncover.</extracomment>
        <translation>Картинка-награда</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Cover over the picture</source>
        <extracomment>What a screen reader calls the panel that covers the picture; every point takes a pixel off it.</extracomment>
        <translation>Шторка над картинкой</translation>
    </message>
    <message>
        <location line="-7"/>
        <source>Well</source>
        <extracomment>What a screen reader calls the well: the 14 x 25 playing field the pieces fall into.</extracomment>
        <translation>Стакан</translation>
    </message>
    <message>
        <location line="-4"/>
        <source>%1: web site</source>
        <extracomment>What a screen reader says of a sponsor&apos;s link; %1 is the sponsor&apos;s name (Qt, Debian...).</extracomment>
        <translation>%1: сайт</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Next piece</source>
        <extracomment>What a screen reader calls the box that shows the piece that falls after this one.</extracomment>
        <translation>Следующая фигура</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Level: %1</source>
        <extracomment>What a screen reader says of the level read-out; %1 is the level (1 to 15).</extracomment>
        <translation>Уровень: %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Score: %1</source>
        <extracomment>What a screen reader says of the score read-out; %1 is the points scored in this game.</extracomment>
        <translation>Очки: %1</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Square</source>
        <extracomment>The piece of 2 x 2 cells.</extracomment>
        <translation>Квадрат</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Bar</source>
        <extracomment>The piece of four cells in a row.</extracomment>
        <translation>Палка</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>T shape</source>
        <extracomment>The piece shaped like the letter T: three cells in a row, one in the middle below.</extracomment>
        <translation>Фигура T</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Z shape</source>
        <extracomment>The piece shaped like the letter Z: two cells, and two below shifted one right.</extracomment>
        <translation>Фигура Z</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>S shape</source>
        <extracomment>The piece shaped like the letter S: two cells, and two below shifted one left.</extracomment>
        <translation>Фигура S</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>L shape</source>
        <extracomment>The piece shaped like the letter L.</extracomment>
        <translation>Фигура L</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>J shape</source>
        <extracomment>The piece shaped like the letter J: an L mirrored.</extracomment>
        <translation>Фигура J</translation>
    </message>
</context>
<context>
    <name>ui::MainWindow</name>
    <message>
        <location filename="../src/ui/mainwindow.cpp" line="+248"/>
        <source>File</source>
        <extracomment>Fixed wording. Title of the first menu on the menu bar (the simple mode, the pictures, Exit).</extracomment>
        <translation>Файл</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Play simple tumbrix</source>
        <extracomment>Fixed wording. Checkable menu item: the game without the picture. &quot;tumbrix&quot; is the name of the game&apos;s kind (Russian &quot;тумбрикс&quot;), not a word to translate; &quot;simple&quot; has a small s.</extracomment>
        <translation>Обычный тумбрикс</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Show pictures</source>
        <extracomment>Fixed wording. Menu item (Ctrl+S) that opens the viewer of the pictures won so far.</extracomment>
        <translation>Показать картинки</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Exit</source>
        <extracomment>Fixed wording. Menu item (F10) that leaves the game; no accelerator in either language.</extracomment>
        <translation>Выход</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Language</source>
        <extracomment>Fixed wording. Title of the menu with the two languages.</extracomment>
        <translation>Язык</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>English</source>
        <extracomment>Fixed wording. Item of the Language menu: the English language, named in the language of the moment.</extracomment>
        <translation>Английский</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Russian</source>
        <extracomment>Fixed wording. Item of the Language menu: the Russian language, named in the language of the moment.</extracomment>
        <translation>Русский</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>&amp;About</source>
        <extracomment>Fixed wording. Command on the menu bar itself (no menu under it) that opens the About window. No accelerator (&amp;) in Russian: Alt+A works in both languages.</extracomment>
        <translation>О программе</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>An unexpected error occurred.</source>
        <extracomment>Error box, for an error that says nothing of itself.</extracomment>
        <translation>Произошла непредвиденная ошибка.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>There was not enough memory for the last step; it was not done.</source>
        <extracomment>Error box, when the memory ran out in the middle of a command.</extracomment>
        <translation>Для последнего действия не хватило памяти; оно не выполнено.</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>You proceded to the next level. Game status was saved.</source>
        <extracomment>Fixed wording, &quot;proceded&quot; as spelled. Box shown when a level is completed and saved.</extracomment>
        <translation>Вы перешли на следующий уровень. Игра была сохранена.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Game over! Try again.</source>
        <extracomment>Fixed wording. Box shown when a new piece finds no room: the game is lost.</extracomment>
        <translation>Вы проиграли! Попробуйте снова.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Congratulations! You have completed every level. All fifteen pictures are yours to see again with &quot;Show pictures&quot; in the File menu.</source>
        <extracomment>Box shown when the fifteenth level is completed. &quot;Show pictures&quot; and &quot;File&quot; as the menu item and the menu are called.</extracomment>
        <translation>Поздравляем! Вы прошли все уровни. Все пятнадцать картинок можно снова посмотреть командой «Показать картинки» в меню «Файл».</translation>
    </message>
</context>
</TS>
