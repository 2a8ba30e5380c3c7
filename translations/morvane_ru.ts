<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>about::AboutWindow</name>
    <message>
        <source>About</source>
        <translation>О программе</translation>
    </message>
    <message>
        <source>Version: %1</source>
        <translation>Версия: %1</translation>
    </message>
    <message>
        <source>Copyright © 2026 the Morvane developers</source>
        <translation>© 2026 Разработчики Morvane</translation>
    </message>
    <message>
        <source>All rights reserved</source>
        <translation>Все права защищены</translation>
    </message>
    <message>
        <source>Write to the author</source>
        <translation>Написать автору</translation>
    </message>
    <message>
        <source>Home page</source>
        <translation>Домашняя страница</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>ОК</translation>
    </message>
    <message>
        <source>Close the About window</source>
        <translation>Закрыть окно «О программе»</translation>
    </message>
</context>
<context>
    <name>files::FileError</name>
    <message>
        <source>access denied</source>
        <translation>доступ запрещён</translation>
    </message>
    <message>
        <source>file not found</source>
        <translation>файл не найден</translation>
    </message>
    <message>
        <source>path not found</source>
        <translation>путь не найден</translation>
    </message>
    <message>
        <source>read beyond end of file</source>
        <translation>чтение за концом файла</translation>
    </message>
    <message>
        <source>no space left on the device</source>
        <translation>на устройстве нет места</translation>
    </message>
    <message>
        <source>disk full</source>
        <translation>диск заполнен</translation>
    </message>
    <message>
        <source>disk quota exceeded</source>
        <translation>превышена дисковая квота</translation>
    </message>
    <message>
        <source>read-only file system</source>
        <translation>файловая система только для чтения</translation>
    </message>
    <message>
        <source>file too large</source>
        <translation>файл слишком велик</translation>
    </message>
    <message>
        <source>a folder has that name</source>
        <translation>так называется папка</translation>
    </message>
    <message>
        <source>file in use</source>
        <translation>файл занят</translation>
    </message>
    <message>
        <source>too many open files</source>
        <translation>слишком много открытых файлов</translation>
    </message>
    <message>
        <source>file name too long</source>
        <translation>слишком длинное имя файла</translation>
    </message>
    <message>
        <source>input/output error</source>
        <translation>ошибка ввода-вывода</translation>
    </message>
    <message>
        <source>the file cannot be replaced</source>
        <translation>файл не удаётся заменить</translation>
    </message>
    <message>
        <source>out of memory</source>
        <translation>не хватает памяти</translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation>это не обычный файл</translation>
    </message>
    <message>
        <source>another copy of the game is saving</source>
        <translation>другая копия игры сейчас сохраняет</translation>
    </message>
    <message>
        <source>it belongs to another user</source>
        <translation>он принадлежит другому пользователю</translation>
    </message>
    <message>
        <source>it is a link that belongs to another user, and is not followed</source>
        <translation>это ссылка другого пользователя, и по ней не переходят</translation>
    </message>
    <message>
        <source>its links lead round in a circle</source>
        <translation>его ссылки ведут по кругу</translation>
    </message>
    <message>
        <source>it has another name too (a hard link), and is not written in place</source>
        <translation>у него есть и другое имя (жёсткая ссылка), и поверх него не пишут</translation>
    </message>
    <message>
        <source>it is too large to be rewritten in a moment, and was left as it was</source>
        <translation>он слишком велик, чтобы быстро его переписать, и оставлен как был</translation>
    </message>
    <message>
        <source>unknown error</source>
        <translation>неизвестная ошибка</translation>
    </message>
    <message>
        <source>Cannot read &quot;%1&quot;: %2.</source>
        <translation>Не удалось прочитать «%1»: %2.</translation>
    </message>
    <message>
        <source>Cannot write &quot;%1&quot;: %2.</source>
        <translation>Не удалось записать «%1»: %2.</translation>
    </message>
    <message>
        <source>Cannot write &quot;%1&quot;: the level it holds cannot be read (%2).</source>
        <translation>Не удалось записать «%1»: записанный в нём уровень не читается (%2).</translation>
    </message>
    <message>
        <source>the old content could not be put back</source>
        <translation>прежнее содержимое вернуть не удалось</translation>
    </message>
    <message>
        <source>it is larger than 256 MB and was not read; the defaults are used</source>
        <translation>он больше 256 МБ и не был прочитан; взяты настройки по умолчанию</translation>
    </message>
    <message>
        <source>its folder could not be put on the disk, so a power loss may still undo the save</source>
        <translation>его папку не удалось записать на диск, и при отключении питания сохранение может пропасть</translation>
    </message>
    <message>
        <source>its group or access list could not be kept, so only you may open it now</source>
        <translation>его группу или список доступа сохранить не удалось, и теперь открыть его можете только вы</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is saved, but %2.</source>
        <translation>«%1» сохранён, но %2.</translation>
    </message>
</context>
<context>
    <name>kit::LinkNotOpenedBox</name>
    <message>
        <source>This address could not be opened: no program on this computer took it. You can copy it from here and open it yourself.</source>
        <translation>Не удалось открыть этот адрес: ни одна программа на этом компьютере его не приняла. Его можно скопировать отсюда и открыть самостоятельно.</translation>
    </message>
</context>
<context>
    <name>pictures::PictureError</name>
    <message>
        <source>Reward picture %1 does not exist.</source>
        <translation>Картинки-награды %1 нет.</translation>
    </message>
    <message>
        <source>Reward picture %1 cannot be read: %2</source>
        <translation>Картинку-награду %1 не удалось прочитать: %2</translation>
    </message>
    <message>
        <source>Reward picture %1 cannot be decoded: %2</source>
        <translation>Картинку-награду %1 не удалось раскодировать: %2</translation>
    </message>
    <message>
        <source>Reward picture %1 is damaged: %2</source>
        <translation>Картинка-награда %1 повреждена: %2</translation>
    </message>
    <message>
        <source>Reward picture %1 is too large to decode: out of memory.</source>
        <translation>Картинка-награда %1 слишком велика: не хватает памяти.</translation>
    </message>
</context>
<context>
    <name>rewards::PicturesWindow</name>
    <message>
        <source> of </source>
        <translation> из </translation>
    </message>
    <message>
        <source>Opened girls</source>
        <translation>Открытые девочки</translation>
    </message>
    <message>
        <source>Previous picture</source>
        <translation>Предыдущая картинка</translation>
    </message>
    <message>
        <source>Next picture</source>
        <translation>Следующая картинка</translation>
    </message>
    <message>
        <source>Close the viewer</source>
        <translation>Закрыть просмотр</translation>
    </message>
    <message>
        <source>Picture number</source>
        <translation>Номер картинки</translation>
    </message>
</context>
<context>
    <name>ui::GamePanel</name>
    <message>
        <source>Level:</source>
        <translation>Уровень:</translation>
    </message>
    <message>
        <source>Score:</source>
        <translation>Очки:</translation>
    </message>
    <message>
        <source>Sponsors:</source>
        <translation>Спонсоры:</translation>
    </message>
    <message>
        <source>Choose level:</source>
        <translation>Выберите уровень:</translation>
    </message>
    <message>
        <source>&amp;Start game</source>
        <translation>Начать игру</translation>
    </message>
    <message>
        <source>&amp;Pause</source>
        <translation>Пауза</translation>
    </message>
    <message>
        <source>&amp;End game</source>
        <translation>Закончить</translation>
    </message>
    <message>
        <source>Rotate the piece</source>
        <translation>Повернуть фигуру</translation>
    </message>
    <message>
        <source>Move the piece left</source>
        <translation>Сдвинуть фигуру влево</translation>
    </message>
    <message>
        <source>Drop the piece</source>
        <translation>Сбросить фигуру</translation>
    </message>
    <message>
        <source>Move the piece right</source>
        <translation>Сдвинуть фигуру вправо</translation>
    </message>
    <message>
        <source>: web site</source>
        <translation>: сайт</translation>
    </message>
    <message>
        <source>Reward picture</source>
        <translation>Картинка-награда</translation>
    </message>
    <message>
        <source>Cover over the picture</source>
        <translation>Шторка над картинкой</translation>
    </message>
</context>
<context>
    <name>ui::MainWindow</name>
    <message>
        <source>File</source>
        <translation>Файл</translation>
    </message>
    <message>
        <source>Play simple tumbrix</source>
        <translation>Обычный тумбрикс</translation>
    </message>
    <message>
        <source>Show pictures</source>
        <translation>Показать картинки</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Выход</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Язык</translation>
    </message>
    <message>
        <source>English</source>
        <translation>Английский</translation>
    </message>
    <message>
        <source>Russian</source>
        <translation>Русский</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>О программе</translation>
    </message>
    <message>
        <source>An unexpected error occurred.</source>
        <translation>Произошла непредвиденная ошибка.</translation>
    </message>
    <message>
        <source>There was not enough memory for the last step; it was not done.</source>
        <translation>Для последнего действия не хватило памяти; оно не выполнено.</translation>
    </message>
    <message>
        <source>You proceded to the next level. Game status was saved.</source>
        <translation>Вы перешли на следующий уровень. Игра была сохранена.</translation>
    </message>
    <message>
        <source>Game over! Try again.</source>
        <translation>Вы проиграли! Попробуйте снова.</translation>
    </message>
    <message>
        <source>Congratulations! You have completed every level. All fifteen pictures are yours to see again with &quot;Show pictures&quot; in the File menu.</source>
        <translation>Поздравляем! Вы прошли все уровни. Все пятнадцать картинок можно снова посмотреть командой «Показать картинки» в меню «Файл».</translation>
    </message>
</context>
</TS>
