#include "mainwindow.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <new>

#include <QAccessible>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QSignalBlocker>
#include <QSlider>
#include <QToolButton>
#include <QUrl>

#include "about/aboutwindow.h"
#include "about/links.h"
#include "kit/appicon.h"
#include "kit/bevel.h"
#include "kit/guard.h"
#include "kit/linklabel.h"
#include "kit/linkopener.h"
#include "kit/screenplace.h"
#include "kit/speedbutton.h"
#include "kit/typeface.h"
#include "pictures/picturestore.h"
#include "rewards/pictureswindow.h"
#include "rewards/pictureview.h"
#include "settings/languages.h"
#include "settings/progressfile.h"
#include "settings/settingsfile.h"
#include "ui/canvas.h"
#include "ui/menubar.h"

namespace ui {

namespace {

const char* const Caption = "Morvane v." MORVANE_VERSION;

QLabel* Label(QWidget* parent, QPoint at, const QString& text, const QFont& font) {
    auto* label = new QLabel(text, parent);
    label->setFont(font);
    label->move(at);
    label->adjustSize();
    return label;
}

QLabel* ReadOut(QWidget* parent, QRect geometry, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setGeometry(geometry);
    label->setFont(kit::WindowFace(13, false));
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setLineWidth(1);
    label->setIndent(2);
    return label;
}

QString WithoutAccelerator(QString text) { return text.remove(QLatin1Char('&')); }

// The layout's texts, before the language switch puts the player's on.
QString English(settings::TextTarget target) { return settings::TextFor(target, settings::Language::English); }

// The level heading keeps its 58-pixel column and wraps by words; a word longer than that
// (the Russian one) may take the room up to the level number, and only then a smaller face.
void FitWordWrapped(QLabel* label) {
    constexpr int Width = 58, Room = 64;
    QFont font = kit::WindowFace(13, true);
    for (;;) {
        const QFontMetrics metrics(font);
        int longest = 0;
        for (const QString& word : label->text().split(QLatin1Char(' '), Qt::SkipEmptyParts))
            longest = std::max(longest, metrics.horizontalAdvance(word));
        if (longest <= Room || font.pixelSize() <= 10) {
            label->setFont(font);
            label->resize(std::clamp(longest + 1, Width, Room), 32);
            return;
        }
        font.setPixelSize(font.pixelSize() - 1);
    }
}

}  // namespace

MainWindow::MainWindow(MainWindowEnv env, QWidget* parent) : QMainWindow(parent), env_(std::move(env)) {
    if (!env_.files) env_.files = std::make_shared<settings::FileLayer>();
    setWindowTitle(QString::fromLatin1(Caption));
    setWindowIcon(kit::AppIcon());
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    const qreal dpr = screen() ? screen()->devicePixelRatio() : qApp->devicePixelRatio();
    surface_ = std::make_unique<play::Surface>(play::DrawingSize, dpr, palette().color(QPalette::Window));
    game_ = std::make_unique<play::GameController>(*this, *surface_);
    canvas_ = new Canvas(this, *surface_);
    canvas_->setFixedSize(ClientWidth, ClientHeight);
    setCentralWidget(canvas_);
    surface_->Changed = [this](const QRect& r) { canvas_->update(r); };
    BuildLayout();
    BuildMenu();
    BindEvents();
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    FormCreate();

    // The other two windows come after the main window's creation, in this order.
    aboutBox_ = new about::AboutWindow([this] { return EnglishChecked(); }, this, env_.openLink);
    picturesForm_ = new rewards::PicturesWindow([this] { return game_->MaxLevel(); }, this);
    picturesForm_->SetLanguage(WordsForViewer());
}

MainWindow::~MainWindow() = default;

void MainWindow::BuildLayout() {
    QWidget* c = canvas_;
    setFont(kit::WindowFace(11, false));
    Bevel1 = new kit::Bevel(c);
    Bevel1->setGeometry(4, 4, 282, 502);
    SpButStart = kit::SpeedButton(c, QRect(296, 16, 80, 25));
    SpButStart->setText(English(settings::TextTarget::SpButStart));
    // Down while the game is halted, so that a halted game does not look frozen.
    SpButPause = kit::StateButton(c, QRect(296, 48, 80, 25));
    SpButPause->setText(English(settings::TextTarget::SpButPause));
    SpButEnd = kit::SpeedButton(c, QRect(296, 80, 80, 25));
    SpButEnd->setText(English(settings::TextTarget::SpButEnd));
    Bevel2 = new kit::Bevel(c);
    Bevel2->setGeometry(295, 109, 82, 82);
    SpButRotate = kit::GlyphButton(c, QRect(324, 202, 23, 22), kit::GlyphKind::Rotate);
    SpButLeft = kit::GlyphButton(c, QRect(300, 224, 23, 22), kit::GlyphKind::Left);
    SpButDown = kit::GlyphButton(c, QRect(324, 224, 23, 22), kit::GlyphKind::Down);
    SpButRight = kit::GlyphButton(c, QRect(348, 224, 23, 22), kit::GlyphKind::Right);

    const QFont bold = kit::WindowFace(13, true);
    LabLevel = Label(c, QPoint(300, 256), English(settings::TextTarget::LabLevel), bold);
    STextLevel = ReadOut(c, QRect(300, 274, 77, 18), QStringLiteral("1"));
    LabScore = Label(c, QPoint(300, 296), English(settings::TextTarget::LabScore), bold);
    STextScore = ReadOut(c, QRect(300, 314, 77, 18), QStringLiteral("0"));
    LabChLev = new QLabel(English(settings::TextTarget::LabChLev), c);
    LabChLev->setFont(bold);
    LabChLev->setWordWrap(true);
    LabChLev->setGeometry(300, 336, 58, 32);
    LabLevNum = Label(c, QPoint(365, 352), QStringLiteral("1"), bold);

    TrackBar1 = new QSlider(Qt::Horizontal, c);
    TrackBar1->setGeometry(296, 373, 84, 25);
    TrackBar1->setRange(1, play::LastLevel);
    TrackBar1->setValue(1);
    TrackBar1->setTickPosition(QSlider::TicksBelow);
    TrackBar1->setSingleStep(1);
    TrackBar1->setPageStep(2);
    TrackBar1->setFocusPolicy(Qt::StrongFocus);

    LabSponsor = Label(c, QPoint(300, 408), English(settings::TextTarget::LabSponsor), bold);
    const int sponsorTops[4] = {430, 448, 467, 486};
    kit::LinkLabel** sponsorLabels[4] = {&LabSpons1, &LabSpons2, &LabSpons3, &LabSpons4};
    for (int k = 0; k < 4; ++k) {
        const about::Sponsor& sponsor = about::Sponsors()[k];
        auto* link = new kit::LinkLabel(QString::fromUtf8(sponsor.name), QUrl(QString::fromUtf8(sponsor.url)), c);
        link->SetOpener(env_.openLink);
        link->setFont(kit::WindowFace(11, false));
        link->move(300, sponsorTops[k]);
        link->adjustSize();
        link->setFixedHeight(13);
        *sponsorLabels[k] = link;
    }

    Bevel3 = new kit::Bevel(c);
    Bevel3->setGeometry(play::PictureArea);
    Image1 = new rewards::PictureView(c);
    Image1->setGeometry(play::PictureArea);
    // The cover is opaque: it hides the picture and its bevel wherever it lies.
    PanelHide = new kit::BevelPanel(c, kit::BevelPanel::Border::SingleLine);
    PanelHide->setAutoFillBackground(true);
    PanelHide->setGeometry(play::PictureArea);

    STextLevel->setFocusPolicy(Qt::NoFocus);
    STextScore->setFocusPolicy(Qt::NoFocus);
}

void MainWindow::BuildMenu() {
    setMenuBar(new MenuBar(this));
    File1 = menuBar()->addMenu(English(settings::TextTarget::File1));
    PlaySimpletumbrix1 = File1->addAction(English(settings::TextTarget::PlaySimpletumbrix1));
    PlaySimpletumbrix1->setCheckable(true);
    Showpictures1 = File1->addAction(English(settings::TextTarget::Showpictures1));
    Showpictures1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    File1->addSeparator();
    Exit1 = File1->addAction(English(settings::TextTarget::Exit1));
    Exit1->setShortcut(QKeySequence(Qt::Key_F10));
    Language1 = menuBar()->addMenu(English(settings::TextTarget::Language1));
    English1 = Language1->addAction(English(settings::TextTarget::English1));
    English1->setCheckable(true);
    Russian1 = Language1->addAction(English(settings::TextTarget::Russian1));
    Russian1->setCheckable(true);
    About1 = menuBar()->addAction(English(settings::TextTarget::About1));
    // Shortcuts work while the menus are closed, as long as the main window has the input.
    addAction(Showpictures1);
    addAction(Exit1);
}

void MainWindow::Guard(const std::function<void()>& handler) {
    // ShowError puts a file error into the player's language; any other error shows its own words.
    kit::Guarded([this](const QString& text) { ShowBox(text, MessageKind::Error); },
                 [&] {
                     try {
                         handler();
                     } catch (const std::exception& e) {
                         ShowError(e);
                     }
                 });
}

void MainWindow::BindEvents() {
    auto bind = [this](QToolButton* button, void (play::GameController::*handler)()) {
        connect(button, &QToolButton::clicked, this, [this, handler] { Guard([&] { (game_.get()->*handler)(); }); });
    };
    bind(SpButStart, &play::GameController::StartGame);
    bind(SpButPause, &play::GameController::TogglePause);
    bind(SpButEnd, &play::GameController::EndGame);
    bind(SpButLeft, &play::GameController::MoveLeft);
    bind(SpButRight, &play::GameController::MoveRight);
    bind(SpButDown, &play::GameController::Drop);
    bind(SpButRotate, &play::GameController::Rotate);

    auto command = [this](QAction* action, void (MainWindow::*handler)()) {
        connect(action, &QAction::triggered, this, [this, handler] { Guard([&] { (this->*handler)(); }); });
    };
    command(PlaySimpletumbrix1, &MainWindow::PlaySimpletumbrix1Click);
    command(Showpictures1, &MainWindow::Showpictures1Click);
    command(Exit1, &MainWindow::Exit1Click);
    command(English1, &MainWindow::English1Click);
    command(Russian1, &MainWindow::Russian1Click);
    command(About1, &MainWindow::About1Click);
    connect(TrackBar1, &QSlider::valueChanged, this, [this] { Guard([this] { TrackBar1Change(); }); });
    // The sponsor labels open their own fixed addresses, and say so when the desktop cannot;
    // a game does not fall behind that box.
    for (kit::LinkLabel* link : {LabSpons1, LabSpons2, LabSpons3, LabSpons4})
        connect(link, &kit::LinkLabel::NotOpened, this, [this](const QUrl& url) {
            Guard([&] {
                game_->HoldGravityWhile([&] {
                    kit::ShowLinkNotOpened(this, settings::TextFor(settings::UiText::LinkNotOpened, CurrentLanguage()),
                                           url);
                });
            });
        });
}

// ---- Start-up -------------------------------------------------------------------------

void MainWindow::FormCreate() {
    game_->InitGame();
    // Each file's failure is reported on its own: settings that could not be read must not keep
    // the progress from being read, or the next completion would store a lower level.
    Guard([this] { LoadSettings(); });
    Guard([this] { LoadProgress(); });
}

QString MainWindow::SettingsFile() const {
    return env_.settingsPath.isEmpty() ? settings::SettingsPath() : env_.settingsPath;
}

void MainWindow::LoadSettings() {
    // Settings that cannot be read leave the defaults, which are applied all the same.
    settings::Options options;
    std::exception_ptr failure;
    try {
        options = settings::LoadSettings(SettingsFile(), *env_.files);
    } catch (const std::exception&) {
        failure = std::current_exception();
    }
    // Chosen through the menu items, exactly as the player would choose them.
    if (options.english) {
        English1->trigger();
    } else {
        Russian1->trigger();
    }
    if (options.simple) PlaySimpletumbrix1->trigger();
    if (failure) std::rethrow_exception(failure);
}

void MainWindow::LoadProgress() {
    std::int32_t maxLevel = 0;
    std::exception_ptr failure;
    try {
        settings::LoadProgress(env_.progressPath, maxLevel, *env_.files);
    } catch (const std::exception&) {
        failure = std::current_exception();
    }
    if (maxLevel < 1) maxLevel = 1;
    game_->SetMaxLevel(maxLevel);
    // The viewer opens only once a level has been completed.
    Showpictures1->setEnabled(maxLevel >= 2);
    ShowLevelRange(play::PlayableLevel(maxLevel));
    if (failure) std::rethrow_exception(failure);
}

// ---- Window events --------------------------------------------------------------------

void MainWindow::keyPressEvent(QKeyEvent* event) {
    // Keys that a focused control received and passed on are not the window's.
    if (QWidget* focus = QApplication::focusWidget(); focus && focus != this && focus->window() == this) {
        event->ignore();
        return;
    }
    play::Key key = play::Key::Other;
    switch (event->key()) {
    case Qt::Key_Left: key = play::Key::Left; break;
    case Qt::Key_Up: key = play::Key::Up; break;
    case Qt::Key_Right: key = play::Key::Right; break;
    case Qt::Key_Down: key = play::Key::Down; break;
    case Qt::Key_Space: key = play::Key::Space; break;
    default: break;
    }
    Guard([this, key] { game_->PressKey(key); });
    event->accept();
}

void MainWindow::showEvent(QShowEvent* event) {
    // The window is shown once; its frame opens at the laid-out place when the screen has
    // room for it there (at 1.5 or 2 times the size it often has not).
    if (!event->spontaneous() && !shownBefore_) {
        shownBefore_ = true;
        opening_.Showing(this, LaidOutPlace);
    }
    QMainWindow::showEvent(event);
    Guard([this] { game_->RepaintWell(); });
}

void MainWindow::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) Guard([this] { game_->RepaintWell(); });
    // A new desktop scheme arrives as a palette change; a theme change comes first or alone.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ThemeChange) FollowPalette();
}

// The desktop's colour scheme changed: the well's surface keeps its button face see-through,
// so giving it the new colour and showing it again turns every empty and erased cell, the
// preview box and the client background at once; the cells drawn stay as they are.
void MainWindow::FollowPalette() {
    if (!surface_ || !canvas_) return;
    const QColor face = palette().color(QPalette::Window);
    if (face == surface_->ButtonFace()) return;
    surface_->SetButtonFace(face);
    canvas_->update();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // The settings are written once; a failure is reported and the window closes all the same.
    // A level whose save another copy held up is saved now.
    if (!closing_) {
        closing_ = true;
        Guard([this] { SaveSettings(); });
        Guard([this] { game_->SaveUnsavedProgress(); });
    }
    game_->Stop();
    event->accept();
}

void MainWindow::SaveSettings() {
    settings::SaveSettings(SettingsFile(), {EnglishChecked(), PlaySimpletumbrix1->isChecked()}, *env_.files);
}

// ---- Commands -------------------------------------------------------------------------

void MainWindow::PlaySimpletumbrix1Click() {
    // The menu item's check mark has already been inverted by choosing it.
    PanelHide->setHidden(!PanelHide->isHidden());
    Image1->setHidden(!Image1->isHidden());
    Bevel3->setHidden(!Bevel3->isHidden());
    canvas_->setFixedWidth(canvas_->width() > FullLayoutOver ? SimpleClientWidth : ClientWidth);
}

void MainWindow::Showpictures1Click() {
    game_->HaltForViewer();
    ShowModal(picturesForm_);
    game_->RepaintWell();
}

void MainWindow::About1Click() {
    // Nothing falls behind the window the player reads, and a paused game stays paused.
    game_->HoldGravityWhile([this] { ShowModal(aboutBox_); });
}

void MainWindow::Exit1Click() { close(); }

void MainWindow::TrackBar1Change() {
    game_->ChooseLevel(TrackBar1->value());
    ShowChosenLevelNumber();
}

void MainWindow::ShowChosenLevelNumber() {
    LabLevNum->setText(QString::number(TrackBar1->value()));
    LabLevNum->adjustSize();
}

bool MainWindow::EnglishChecked() const { return English1->isChecked(); }

settings::Language MainWindow::CurrentLanguage() const { return settings::LanguageOf(EnglishChecked()); }

void MainWindow::English1Click() { ApplyLanguage(true); }
void MainWindow::Russian1Click() { ApplyLanguage(false); }

void MainWindow::ApplyLanguage(bool english) {
    using settings::TextTarget;
    const settings::Language language = settings::LanguageOf(english);
    auto relabel = [](QLabel* label, const QString& text) {
        label->setText(text);
        if (!label->wordWrap()) label->adjustSize();
    };
    for (const settings::TextEntry& entry : settings::MainTexts()) {
        const QString text = settings::TextFor(entry, language);
        switch (entry.target) {
        case TextTarget::EnglishCheck: English1->setChecked(english); break;
        case TextTarget::RussianCheck: Russian1->setChecked(!english); break;
        case TextTarget::File1: File1->setTitle(text); break;
        case TextTarget::Exit1: Exit1->setText(text); break;
        case TextTarget::LabLevel: relabel(LabLevel, text); break;
        case TextTarget::LabScore: relabel(LabScore, text); break;
        case TextTarget::SpButStart: SpButStart->setText(text); break;
        case TextTarget::SpButPause: SpButPause->setText(text); break;
        case TextTarget::About1: About1->setText(text); break;
        case TextTarget::SpButEnd: SpButEnd->setText(text); break;
        case TextTarget::Showpictures1: Showpictures1->setText(text); break;
        case TextTarget::PlaySimpletumbrix1: PlaySimpletumbrix1->setText(text); break;
        case TextTarget::LabChLev:
            LabChLev->setText(text);
            FitWordWrapped(LabChLev);
            break;
        case TextTarget::Language1: Language1->setTitle(text); break;
        case TextTarget::English1: English1->setText(text); break;
        case TextTarget::Russian1: Russian1->setText(text); break;
        case TextTarget::OfWord: ofWord_ = text; break;
        case TextTarget::PicturesCaption:
            // The viewer does not exist yet at the first switch: it takes the caption when made.
            picturesCaption_ = text;
            break;
        case TextTarget::MsgNextLevel: MsgNextLevel_ = text; break;
        case TextTarget::MsgGameOver: MsgGameOver_ = text; break;
        case TextTarget::MsgAllLevelsDone: MsgAllLevelsDone_ = text; break;
        case TextTarget::LabSponsor: relabel(LabSponsor, text); break;
        }
    }
    SetAccessibleTexts(english);
    if (picturesForm_) picturesForm_->SetLanguage(WordsForViewer());
}

void MainWindow::SetAccessibleTexts(bool english) {
    using settings::UiText;
    const settings::Language language = settings::LanguageOf(english);
    auto text = [language](UiText t) { return settings::TextFor(t, language); };
    SpButRotate->setAccessibleName(text(UiText::RotatePiece));
    SpButLeft->setAccessibleName(text(UiText::MovePieceLeft));
    SpButDown->setAccessibleName(text(UiText::DropPiece));
    SpButRight->setAccessibleName(text(UiText::MovePieceRight));
    for (QToolButton* b : {SpButRotate, SpButLeft, SpButDown, SpButRight}) b->setToolTip(b->accessibleName());
    for (QToolButton* b : {SpButStart, SpButPause, SpButEnd}) b->setAccessibleName(WithoutAccelerator(b->text()));
    TrackBar1->setAccessibleName(WithoutAccelerator(LabChLev->text()).remove(QLatin1Char(':')));
    STextLevel->setAccessibleName(LabLevel->text().remove(QLatin1Char(':')));
    STextScore->setAccessibleName(LabScore->text().remove(QLatin1Char(':')));
    STextLevel->setAccessibleDescription(STextLevel->text());
    STextScore->setAccessibleDescription(STextScore->text());
    for (kit::LinkLabel* link : {LabSpons1, LabSpons2, LabSpons3, LabSpons4}) {
        link->setAccessibleName(link->text() + text(UiText::WebSite));
        link->setAccessibleDescription(link->Target().toString());
    }
    Image1->setAccessibleName(text(UiText::RewardPicture));
    PanelHide->setAccessibleName(text(UiText::CoverOverPicture));
}

rewards::ViewerWords MainWindow::WordsForViewer() const {
    using settings::UiText;
    const settings::Language language = CurrentLanguage();
    return {picturesCaption_,
            ofWord_,
            settings::TextFor(UiText::PreviousPicture, language),
            settings::TextFor(UiText::NextPicture, language),
            settings::TextFor(UiText::CloseViewer, language),
            settings::TextFor(UiText::PictureNumber, language)};
}

// ---- Boxes ----------------------------------------------------------------------------

void MainWindow::ShowError(const std::exception& error) {
    // By now the step's memory has been let go of; the words are the language table's own.
    if (dynamic_cast<const std::bad_alloc*>(&error)) {
        ShowBox(settings::TextFor(settings::UiText::OutOfMemory, CurrentLanguage()), MessageKind::Error);
        return;
    }
    const auto* file = dynamic_cast<const settings::FileError*>(&error);
    ShowBox(file ? settings::FileErrorText(*file, CurrentLanguage()) : QString::fromUtf8(error.what()),
            MessageKind::Error);
}

void MainWindow::ShowBox(const QString& text, MessageKind kind) {
    if (env_.sessionEnding && env_.sessionEnding()) {
        std::fprintf(stderr, "morvane: %s\n", text.toLocal8Bit().constData());
        return;
    }
    if (env_.showMessage) {
        env_.showMessage(text, kind);
        return;
    }
    if (kind == MessageKind::Error) {
        QMessageBox::critical(this, QStringLiteral("Morvane"), text);
    } else {
        QMessageBox::information(this, QStringLiteral("Morvane"), text);
    }
}

void MainWindow::ShowModal(QWidget* window) {
    if (env_.showModal) {
        env_.showModal(window);
        return;
    }
    if (auto* dialog = qobject_cast<QDialog*>(window)) dialog->exec();
}

// ---- What the game asks of the window -------------------------------------------------

void MainWindow::ShowScore(std::int32_t score) {
    STextScore->setText(QString::number(score));
    STextScore->setAccessibleDescription(STextScore->text());
}

void MainWindow::ShowLevel(int level) {
    STextLevel->setText(QString::number(level));
    STextLevel->setAccessibleDescription(STextLevel->text());
}

void MainWindow::ShowCover(const QRect& cover) { PanelHide->setGeometry(cover); }

void MainWindow::ShowLevelChoice(int level) {
    // The game chose the level: the slider shows it without choosing it again.
    const QSignalBlocker quiet(TrackBar1);
    TrackBar1->setValue(level);
    ShowChosenLevelNumber();
}

void MainWindow::ShowLevelRange(int maximum) {
    if (maximum < TrackBar1->minimum()) return;
    TrackBar1->setMaximum(maximum);
    // Marks stand only at the two ends.
    TrackBar1->setTickInterval(std::max(1, maximum - TrackBar1->minimum()));
}

void MainWindow::EnableLevelChoice(bool enabled) { TrackBar1->setEnabled(enabled); }
void MainWindow::EnablePictures(bool enabled) { Showpictures1->setEnabled(enabled); }
void MainWindow::ShowHalted(bool halted) { SpButPause->setChecked(halted); }

void MainWindow::ShowMessage(play::GameMessage message) {
    switch (message) {
    case play::GameMessage::NextLevel: ShowBox(MsgNextLevel_, MessageKind::Information); break;
    case play::GameMessage::GameOver: ShowBox(MsgGameOver_, MessageKind::Information); break;
    case play::GameMessage::AllLevelsDone: ShowBox(MsgAllLevelsDone_, MessageKind::Information); break;
    }
}

void MainWindow::LoadPicture(int n) {
    Image1->SetPicture(env_.loadPicture ? env_.loadPicture(n) : pictures::LoadRewardPicture(n));
}

std::int32_t MainWindow::WriteProgress(std::int32_t maxLevel) {
    return settings::SaveProgress(env_.progressPath, maxLevel, *env_.files);
}

}  // namespace ui
