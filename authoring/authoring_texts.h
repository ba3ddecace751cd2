/*
 * Holds the tool's wording as constant character arrays, so that the code building a screen refers
 * to a name and the text itself is changed here. A {} is a slot filled by position when the text
 * is formatted, so rewording a text must keep the number and order of its slots. A \n is a line
 * break placed by hand. The constants are inline, which lets several source files include them
 * without clashing definitions.
 */
#pragma once

// Every fixed text the authoring tool's screens show (the components' status messages are their own).
namespace PictavoNewMode::texts {

inline constexpr char kTitle[] = "Редактор ребусов";
inline constexpr char kBoxesTab[] = "Коробки";
inline constexpr char kDailyTab[] = "Ребус дня";
inline constexpr char kLogin[] = "Вход";
inline constexpr char kLoggedIn[] = "Вход ✓";
inline constexpr char kReadOnlyBadge[] = "Только просмотр";

// Headings of the box screens ({} are numbers and words).
inline constexpr char kBoxListHeading[] = "Коробки на сервере: {}";
inline constexpr char kBoxListWaiting[] = "Загрузка списка коробок…";
inline constexpr char kBoxListNone[] = "Список коробок не загружен";
// The slots are the box number and the rebus count; the 9 is fixed wording and is not computed.
// Box 3 with 4 rebuses reads "Коробка 3 · ребусов: 4 из 9".
inline constexpr char kBoxHeading[] = "Коробка {} · ребусов: {} из 9";
inline constexpr char kRebusHeading[] = "Коробка {} · ребус {} · ответ: {}";
inline constexpr char kNoAnswer[] = "не задан";
inline constexpr char kPage[] = "{} / {}";

// Captions of the buttons and tiles.
inline constexpr char kBoxCaption[] = "Коробка {}";
inline constexpr char kBoxRebuses[] = "ребусов: {}";
inline constexpr char kNewBox[] = "новая · не отправлена";
// Two slots here but one in kRebusNoAnswer: there rebus 2 reads "2 · без ответа".
inline constexpr char kRebusCaption[] = "{} · {}";
inline constexpr char kRebusNoAnswer[] = "{} · без ответа";
inline constexpr char kNotSent[] = "не отправлен";
inline constexpr char kCardCaption[] = "Карточка {}";
inline constexpr char kNewCard[] = "Карточка {}\nне отправлена";
inline constexpr char kNewCardNoPicture[] = "Карточка {}\nнет картинки";
inline constexpr char kSolved[] = "✓";

// The buttons of the box screens.
inline constexpr char kAddBox[] = "+ Коробка";
inline constexpr char kRefresh[] = "Обновить";
inline constexpr char kAddRebus[] = "+ Ребус";
inline constexpr char kAddCard[] = "+ Карточка";
inline constexpr char kChoosePicture[] = "Картинка…";
inline constexpr char kDropHint[] = "или перетащите\nфайл в окно";
inline constexpr char kSend[] = "Отправить:";
inline constexpr char kSendBoxes[] = "коробки";
inline constexpr char kSendRebuses[] = "ребусы";
inline constexpr char kSendCards[] = "карточки";

// The rebus view's fields.
inline constexpr char kNewAnswerPlaceholder[] = "ответ нового ребуса";
inline constexpr char kSetAnswer[] = "Задать";
inline constexpr char kTryPlaceholder[] = "проверить ответ";
inline constexpr char kTry[] = "Проверить";

// The daily rebus screen.
inline constexpr char kDailyHeading[] = "Ребус дня: слово, приз, дата и картинка";
inline constexpr char kWord[] = "Слово";
inline constexpr char kPrize[] = "Приз";
inline constexpr char kDate[] = "Дата";
inline constexpr char kWordHint[] = "русскими буквами, одно слово";
// The range is plain wording and enforces nothing, so a change to the accepted prizes has to be
// repeated here.
inline constexpr char kPrizeHint[] = "монет, от 1 до 100000";
inline constexpr char kDateHint[] = "гггг-ММ-дд; кнопки ◀ ▶ — на день";
inline constexpr char kFieldOk[] = "✓";
inline constexpr char kPrizeOk[] = "монет: {}";
inline constexpr char kNoPicture[] = "картинка\nне выбрана";
inline constexpr char kUploadDaily[] = "Загрузить ребус дня";
inline constexpr char kDailyLoginFirst[] = "Для загрузки войдите как администратор (кнопка «Вход»)";
inline constexpr char kDailyLoggedIn[] = "Администратор вошёл: ребус дня можно загрузить";

// The login window.
inline constexpr char kLoginTitle[] = "Вход администратора";
inline constexpr char kLoginWithPassword[] = "Войти по паролю";
inline constexpr char kLoginWithCode[] = "Войти по коду";
inline constexpr char kCreateAccount[] = "Создать аккаунт по коду";
inline constexpr char kSet[] = "задан";
inline constexpr char kNotSet[] = "не задан";
// The slots are, in order, password, code, daily rebus and boxes. Values passed in another order
// would still format without an error, but would show a state beside the wrong name.
inline constexpr char kLoginState[] =
    "Пароль администратора: {}\nКод администратора: {}\nРебус дня: {}\nКоробки: {}";
inline constexpr char kSignedIn[] = "вход выполнен";
inline constexpr char kSignedOut[] = "нет входа";
inline constexpr char kClose[] = "×";

// The picture list.
inline constexpr char kPicturesTitle[] = "Картинки из папки";
inline constexpr char kPicturesForCard[] = "для новой карточки открытого ребуса";
inline constexpr char kPicturesForDaily[] = "для ребуса дня";
// The switch is spelled out inside the text, so renaming it on the command line means editing this
// line too.
inline constexpr char kNoPicturesFolder[] =
    "Папка не задана: запустите редактор с --admin-pictures ПАПКА или перетащите файл в окно";

// Leaving the tool.
inline constexpr char kLeaveQuestion[] = "Закрыть редактор?";
// The counts go in as boxes, rebuses, cards: 1, 2 and 5 read "коробок 1, ребусов 2, карточек 5".
// The first line repeats kLeaveQuestion, so reword both together.
inline constexpr char kLeaveUnsent[] =
    "Закрыть редактор?\nНе отправлено: коробок {}, ребусов {}, карточек {}";
inline constexpr char kLeave[] = "Закрыть";
inline constexpr char kStay[] = "Остаться";

}  // namespace PictavoNewMode::texts
