#include "ui/gamepanel.h"

#include <QKeySequence>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <QSlider>
#include <QToolButton>
#include <QUrl>

#include <algorithm>
#include <iterator>

#include "about/links.h"
#include "kit/bevel.h"
#include "kit/linklabel.h"
#include "kit/speedbutton.h"
#include "kit/spoken.h"
#include "kit/typeface.h"
#include "pictures/picturestore.h"
#include "play/controller.h"
#include "rewards/pictureview.h"

namespace ui {

namespace {

template <typename W>
W* Named(W* widget, const char* name) {
    widget->setObjectName(QLatin1String(name));
    return widget;
}

QLabel* Caption(QWidget* parent, const char* name, QPoint at, const QFont& font) {
    auto* label = Named(new QLabel(parent), name);
    label->setFont(font);
    label->move(at);
    return label;
}

QLabel* ReadOut(QWidget* parent, const char* name, QRect geometry, const QString& text) {
    auto* label = Named(new QLabel(text, parent), name);
    label->setGeometry(geometry);
    label->setFont(kit::Typeface(13, false));
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setLineWidth(1);
    label->setIndent(2);
    label->setFocusPolicy(Qt::NoFocus);
    return label;
}

QString WithoutAccelerator(QString text) { return text.remove(QLatin1Char('&')); }

// The level heading keeps its 58-pixel column and wraps by words; a word longer than that
// (the Russian one) may take the room up to the level number, and only then a smaller face.
void FitWordWrapped(QLabel* label) {
    constexpr int Width = 58, Room = 64;
    QFont font = kit::Typeface(13, true);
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

GamePanel::GamePanel(play::Surface& surface, const kit::LinkOpener& openLink, std::function<QImage(int n)> loadPicture,
                     QWidget* parent)
    : QWidget(parent), surface_(surface), loadPicture_(std::move(loadPicture)) {
    setObjectName(QStringLiteral("gamePanel"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFixedSize(FullWidth, Height);
    BuildControls(openLink);
    Retranslate();
}

void GamePanel::BuildControls(const kit::LinkOpener& openLink) {
    wellBevel_ = Named(new kit::Bevel(this), "wellBevel");
    wellBevel_->setGeometry(4, 4, 282, 502);
    startButton_ = Named(kit::SpeedButton(this, QRect(296, 16, 80, 25)), "startButton");
    // Down while the game is halted, so that a halted game does not look frozen.
    pauseButton_ = Named(kit::StateButton(this, QRect(296, 48, 80, 25)), "pauseButton");
    endButton_ = Named(kit::SpeedButton(this, QRect(296, 80, 80, 25)), "endButton");
    nextPieceBox_ = Named(new kit::Bevel(this), "nextPieceBox");
    nextPieceBox_->setGeometry(295, 109, 82, 82);
    rotateButton_ = Named(kit::GlyphButton(this, QRect(324, 202, 23, 22), kit::GlyphKind::Rotate), "rotateButton");
    leftButton_ = Named(kit::GlyphButton(this, QRect(300, 224, 23, 22), kit::GlyphKind::Left), "leftButton");
    dropButton_ = Named(kit::GlyphButton(this, QRect(324, 224, 23, 22), kit::GlyphKind::Down), "dropButton");
    rightButton_ = Named(kit::GlyphButton(this, QRect(348, 224, 23, 22), kit::GlyphKind::Right), "rightButton");

    const QFont bold = kit::Typeface(13, true);
    levelCaption_ = Caption(this, "levelCaption", QPoint(300, 256), bold);
    levelReadout_ = ReadOut(this, "levelReadout", QRect(300, 274, 77, 18), QStringLiteral("1"));
    scoreCaption_ = Caption(this, "scoreCaption", QPoint(300, 296), bold);
    scoreReadout_ = ReadOut(this, "scoreReadout", QRect(300, 314, 77, 18), QStringLiteral("0"));
    // Each caption labels its read-out for screen readers, which also read the read-out alone
    // as its caption and number.
    levelCaption_->setBuddy(levelReadout_);
    scoreCaption_->setBuddy(scoreReadout_);
    levelChoiceCaption_ = Caption(this, "levelChoiceCaption", QPoint(300, 336), bold);
    levelChoiceCaption_->setWordWrap(true);
    levelChoiceCaption_->resize(58, 32);
    chosenLevel_ = Caption(this, "chosenLevel", QPoint(365, 352), bold);
    chosenLevel_->setText(QStringLiteral("1"));
    chosenLevel_->adjustSize();

    levelSlider_ = Named(new QSlider(Qt::Horizontal, this), "levelSlider");
    levelSlider_->setGeometry(296, 373, 84, 25);
    levelSlider_->setRange(1, play::LastLevel);
    levelSlider_->setValue(1);
    levelSlider_->setTickPosition(QSlider::TicksBelow);
    levelSlider_->setSingleStep(1);
    levelSlider_->setPageStep(2);
    levelSlider_->setFocusPolicy(Qt::StrongFocus);
    levelChoiceCaption_->setBuddy(levelSlider_);

    sponsorCaption_ = Caption(this, "sponsorCaption", QPoint(300, 408), bold);
    const int sponsorTops[4] = {430, 448, 467, 486};
    for (int k = 0; k < 4; ++k) {
        const about::Sponsor& sponsor = about::Sponsors()[k];
        auto* link = new kit::LinkLabel(QString::fromUtf8(sponsor.name), QUrl(QString::fromUtf8(sponsor.url)), this);
        link->setObjectName(QStringLiteral("sponsorLink%1").arg(k + 1));
        link->SetOpener(openLink);
        link->setFont(kit::Typeface(11, false));
        link->move(300, sponsorTops[k]);
        link->adjustSize();
        link->setFixedHeight(13);
        sponsorLinks_[k] = link;
        connect(link, &kit::LinkLabel::NotOpened, this, &GamePanel::LinkNotOpened);
    }

    pictureBevel_ = Named(new kit::Bevel(this), "pictureBevel");
    pictureBevel_->setGeometry(play::PictureArea);
    pictureView_ = Named(new rewards::PictureView(this), "pictureView");
    pictureView_->setGeometry(play::PictureArea);
    // The cover is opaque: it hides the picture and its bevel wherever it lies.
    pictureCover_ = Named(new kit::BevelPanel(this, kit::BevelPanel::Border::SingleLine), "pictureCover");
    pictureCover_->setAutoFillBackground(true);
    pictureCover_->setGeometry(play::PictureArea);

    const std::pair<QToolButton*, PanelCommand> commands[] = {
        {startButton_, PanelCommand::Start},   {pauseButton_, PanelCommand::Pause}, {endButton_, PanelCommand::End},
        {rotateButton_, PanelCommand::Rotate}, {leftButton_, PanelCommand::Left},   {dropButton_, PanelCommand::Drop},
        {rightButton_, PanelCommand::Right}};
    for (auto [button, command] : commands)
        connect(button, &QToolButton::clicked, this, [this, command = command] { Q_EMIT Commanded(command); });
    connect(levelSlider_, &QSlider::valueChanged, this, [this](int level) {
        ShowChosenLevelNumber();
        Q_EMIT LevelChosen(level);
    });
}

void GamePanel::Retranslate() {
    auto caption = [](QLabel* label, const QString& shown) {
        label->setText(shown);
        label->adjustSize();
    };
    //: Fixed wording. Caption above the read-out of the level being played (a number).
    caption(levelCaption_, tr("Level:"));
    //: Fixed wording. Caption above the read-out of the points scored in this game.
    caption(scoreCaption_, tr("Score:"));
    //: Fixed wording. Heading above four links, each a sponsor's name.
    caption(sponsorCaption_, tr("Sponsors:"));
    //: Fixed wording. Caption of the slider that chooses the level the next game starts at; it
    //: wraps by words in a column 58 pixels wide, beside the chosen number.
    levelChoiceCaption_->setText(tr("Choose level:"));
    FitWordWrapped(levelChoiceCaption_);
    //: Fixed wording. Button that starts a new game. No accelerator (&) in Russian: Alt+S
    //: works in both languages.
    startButton_->setText(tr("&Start game"));
    //: Fixed wording. Button that pauses and resumes the game; it stays down while paused.
    //: No accelerator (&) in Russian: Alt+P works in both languages.
    pauseButton_->setText(tr("&Pause"));
    //: Fixed wording. Button that ends the game in progress. No accelerator (&) in Russian:
    //: Alt+E works in both languages.
    endButton_->setText(tr("&End game"));
    // The keys of the English captions' underlined letters work in both languages; the Russian
    // captions underline none. A new text takes its own letter's key, so these follow it.
    startButton_->setShortcut(QKeySequence(Qt::ALT | Qt::Key_S));
    pauseButton_->setShortcut(QKeySequence(Qt::ALT | Qt::Key_P));
    endButton_->setShortcut(QKeySequence(Qt::ALT | Qt::Key_E));

    // What screen readers announce. The three command buttons are named by their captions.
    //: Name and tooltip of the button with the round arrow: turns the falling piece a quarter
    //: clockwise.
    kit::SetSpokenName(rotateButton_, tr("Rotate the piece"));
    //: Name and tooltip of the left arrow button: moves the falling piece one column left.
    kit::SetSpokenName(leftButton_, tr("Move the piece left"));
    //: Name and tooltip of the down arrow button: drops the falling piece to where it rests.
    kit::SetSpokenName(dropButton_, tr("Drop the piece"));
    //: Name and tooltip of the right arrow button: moves the falling piece one column right.
    kit::SetSpokenName(rightButton_, tr("Move the piece right"));
    for (QToolButton* b : {rotateButton_, leftButton_, dropButton_, rightButton_})
        kit::SetToolTip(b, b->accessibleName());
    kit::SetSpokenName(levelSlider_, WithoutAccelerator(levelChoiceCaption_->text()).remove(QLatin1Char(':')));
    SpeakReadOuts();
    for (kit::LinkLabel* link : sponsorLinks_) {
        //: What a screen reader says of a sponsor's link; %1 is the sponsor's name (Qt, Debian...).
        kit::SetSpokenName(link, tr("%1: web site").arg(link->text()));
        kit::SetSpokenDescription(link, link->Target().toString());
    }
    //: What a screen reader calls the well: the 14 x 25 playing field the pieces fall into.
    kit::SetSpokenName(wellBevel_, tr("Well"));
    //: What a screen reader calls the box that shows the piece that falls after this one.
    kit::SetSpokenName(nextPieceBox_, tr("Next piece"));
    SpeakNextPiece();
    //: What a screen reader calls the level's picture, which the points uncover.
    kit::SetSpokenName(pictureView_, tr("Reward picture"));
    //: What a screen reader calls the panel that covers the picture; every point takes a pixel off it.
    kit::SetSpokenName(pictureCover_, tr("Cover over the picture"));
}

void GamePanel::SpeakReadOuts() {
    //: What a screen reader says of the level read-out; %1 is the level (1 to 15).
    kit::SetSpokenName(levelReadout_, tr("Level: %1").arg(level_));
    //: What a screen reader says of the score read-out; %1 is the points scored in this game.
    kit::SetSpokenName(scoreReadout_, tr("Score: %1").arg(score_));
}

void GamePanel::SpeakNextPiece() {
    // The catalogue's order. What a screen reader says of the next piece.
    static const char* const kinds[] = {
        //: The piece of 2 x 2 cells.
        QT_TR_NOOP("Square"),
        //: The piece of four cells in a row.
        QT_TR_NOOP("Bar"),
        //: The piece shaped like the letter T: three cells in a row, one in the middle below.
        QT_TR_NOOP("T shape"),
        //: The piece shaped like the letter Z: two cells, and two below shifted one right.
        QT_TR_NOOP("Z shape"),
        //: The piece shaped like the letter S: two cells, and two below shifted one left.
        QT_TR_NOOP("S shape"),
        //: The piece shaped like the letter L.
        QT_TR_NOOP("L shape"),
        //: The piece shaped like the letter J: an L mirrored.
        QT_TR_NOOP("J shape"),
    };
    const bool known = nextPiece_ >= 0 && nextPiece_ < int(std::size(kinds));
    kit::SetSpokenDescription(nextPieceBox_, known ? tr(kinds[nextPiece_]) : QString());
}

void GamePanel::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) Retranslate();
}

void GamePanel::SetSimple(bool simple) {
    for (QWidget* part : std::initializer_list<QWidget*>{pictureCover_, pictureView_, pictureBevel_})
        part->setHidden(simple);
    setFixedWidth(simple ? SimpleWidth : FullWidth);
}

void GamePanel::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    const QRect r = event->rect();
    // The surface keeps the button face see-through: lay it over today's colour. Beyond the
    // surface, where nothing is drawn, the button face is all there is.
    p.fillRect(r, surface_.ButtonFace());
    const qreal dpr = surface_.Image().devicePixelRatio();
    const QRect drawn = r.intersected(QRect(QPoint(), surface_.Image().deviceIndependentSize().toSize()));
    if (drawn.isEmpty()) return;
    p.drawImage(drawn, surface_.Image(),
                QRectF(drawn.x() * dpr, drawn.y() * dpr, drawn.width() * dpr, drawn.height() * dpr));
}

void GamePanel::ShowScore(std::int32_t score) {
    score_ = score;
    scoreReadout_->setText(QString::number(score));
    SpeakReadOuts();
}

void GamePanel::ShowLevel(int level) {
    level_ = level;
    levelReadout_->setText(QString::number(level));
    SpeakReadOuts();
}

void GamePanel::ShowCover(const QRect& cover) { pictureCover_->setGeometry(cover); }

void GamePanel::ShowLevelChoice(int level) {
    // The game chose the level: the slider shows it without choosing it again.
    const QSignalBlocker quiet(levelSlider_);
    levelSlider_->setValue(level);
    ShowChosenLevelNumber();
}

void GamePanel::ShowLevelRange(int maximum) {
    if (maximum < levelSlider_->minimum()) return;
    levelSlider_->setMaximum(maximum);
    // Marks stand only at the two ends.
    levelSlider_->setTickInterval(std::max(1, maximum - levelSlider_->minimum()));
}

void GamePanel::EnableLevelChoice(bool enabled) { levelSlider_->setEnabled(enabled); }

void GamePanel::ShowHalted(bool halted) { pauseButton_->setChecked(halted); }

void GamePanel::ShowNextPiece(int catalogueIndex) {
    nextPiece_ = catalogueIndex;
    SpeakNextPiece();
}

void GamePanel::LoadPicture(int n) {
    pictureView_->SetPicture(loadPicture_ ? loadPicture_(n) : pictures::LoadRewardPicture(n));
}

void GamePanel::ShowChosenLevelNumber() {
    chosenLevel_->setText(QString::number(levelSlider_->value()));
    chosenLevel_->adjustSize();
}

}  // namespace ui
