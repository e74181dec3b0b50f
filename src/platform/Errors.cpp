/*
 * Turns an error kind and its argument into the Ukrainian message shown to the user, and throws
 * the Error that carries it. Raise builds an Error, whose constructor calls ErrorText at once, so
 * the message is fixed at the moment of the throw. ErrorText picks a pattern by kind and hands it
 * to a helper that fills the %s places from the argument. The pattern and the raiser's argument
 * must therefore agree on the number and order of parts. ErrorAtFormulaPoint starts from a
 * finished Error and extends its text. No state is shared between calls.
 */
#include "platform/Errors.h"

#include <charconv>

#include "platform/Plural.h"

namespace {
// Fills a single place: a second %s would stay visible, and a '\n' in the argument is inserted as
// it is. Patterns with several places go through SubstituteParts instead.
std::string Substitute(const char* pattern, const std::string& argument) {
    std::string text(pattern);
    // A pattern without %s comes back unchanged. The search runs once, before the replacement, so
    // a "%s" typed by the user inside the argument stays literal.
    if (auto at = text.find("%s"); at != std::string::npos) text.replace(at, 2, argument);
    return text;
}

// Each %s in turn gets the next of the argument's parts separated by '\n' (nothing once they run out).
std::string SubstituteParts(const char* pattern, const std::string& argument) {
    // For example "1\n3\n0.5" in the EqualNodes pattern gives "Вузли x1 і x3 однакові: 0.5". Parts
    // beyond the last %s are dropped without notice.
    std::string text(pattern), rest = argument;
    for (std::size_t at = text.find("%s"); at != std::string::npos; at = text.find("%s", at)) {
        const std::size_t end = rest.find('\n');
        // For the last part `end` is npos, and substr(0, npos) then takes all that is left.
        const std::string part = rest.substr(0, end);
        rest = end == std::string::npos ? std::string() : rest.substr(end + 1);
        text.replace(at, 2, part);
        // The search goes on behind the inserted text. Without this step a part that itself
        // contains "%s" would be taken for a place to fill, and would use up the parts meant for
        // later places.
        at += part.size();
    }
    return text;
}
// "2 ітерації": the count agrees with its noun; an argument that is no count stays as it is.
std::string IterationsText(const std::string& count) {
    std::int64_t n = 0;
    // from_chars does not throw and reports failure in its result: text that does not start with a
    // number, or a value beyond 64 bits, sets `failure`.
    const auto [end, failure] = std::from_chars(count.data(), count.data() + count.size(), n);
    // The end test is needed as well: "12abc" parses as 12 without a failure, and only `end` shows
    // that characters were left over.
    if (failure != std::errc() || end != count.data() + count.size()) return count + " ітерацій";
    // The three forms are those Ukrainian uses after 1, 2 and 5, in the accusative that "за" in
    // the NoConvergence text calls for.
    return CountText(n, "ітерацію", "ітерації", "ітерацій");
}
}  // namespace

// The switch has no default, so a compiler with the usual warning can point out a kind added to
// ErrorKind without a text. Kinds with a fixed text ignore the argument here, but Error still
// keeps it for argument(). The texts end without a full stop, because ErrorAtFormulaPoint may
// continue them.
std::string ErrorText(ErrorKind kind, const std::string& argument) {
    switch (kind) {
    case ErrorKind::FloatZeroDivide:
        return "Ділення на нуль: дільник дорівнює нулю (у формулі так само ln 0, cot 0 чи coth 0)";
    // The 9.2E18 is 2^63 rounded. TruncToInt64 raises this kind for a real outside the 64-bit
    // integers, so such a value is reported here and not as IntOverflow.
    case ErrorKind::FloatInvalid:
        return "Недопустима операція: її результат не визначений. Найчастіші причини: ln чи sqrt від'ємного "
               "числа, 0/0, arcsin чи arccos числа поза відрізком [−1; 1], ціла частина (trunc, round, mod, div) "
               "числа, що за модулем перевищує 9.2E18";
    case ErrorKind::FloatOverflow:
        return "Переповнення: результат за модулем більший за найбільше дійсне число (≈1.8E308). Так буває, "
               "коли метод розбігається або функція надто швидко зростає (exp, степінь)";
    // Differs from FloatZeroDivide in that the divisor need not be zero as typed: 0.5 truncates to
    // 0 and ends here.
    case ErrorKind::IntDivByZero:
        return "Ділення на нуль у цілих числах: дільник у mod чи div після відкидання дробової частини дорівнює 0";
    case ErrorKind::IntOverflow:
        return "Переповнення цілого числа: результат pred, succ чи div виходить за межі 64-бітних цілих "
               "(від −9223372036854775808 до 9223372036854775807)";
    case ErrorKind::RangeCheck:
        return "Значення поза допустимими межами: номер, індекс чи кількість завеликі або від'ємні (у формулі — "
               "аргумент fac, більший за 2147483647)";
    case ErrorKind::InvalidInteger: return Substitute("«%s» не є цілим числом: введіть ціле число цифрами, наприклад 5", argument);
    case ErrorKind::InvalidFloat:
        return Substitute("«%s» не є дійсним числом: перевірте, чи немає в ньому літер, пропусків або зайвих знаків "
                          "і чи правильний десятковий роздільник",
                          argument);
    case ErrorKind::ClassNotFound: return Substitute("Сторінку не вдалося створити: клас %s не знайдено", argument);
    case ErrorKind::PowerFailed:
        return "Не вдається обчислити x^y: від'ємне число можна підносити лише до цілого степеня. Корінь "
               "непарного степеня з від'ємного x пишіть так: sgn(x)*abs(x)^(1/3)";
    case ErrorKind::FactorialFailed:
        return "Не вдається обчислити факторіал: fac визначено лише для невід'ємних чисел";
    // Expects a bare number such as "100", since IterationsText adds the noun. PivotLimit below
    // takes a count that already has its noun.
    case ErrorKind::NoConvergence:
        return "Метод не збігається: розв'язок не знайдено за " + IterationsText(argument);
    case ErrorKind::MethodNotChosen: return "Оберіть метод зі списку";
    case ErrorKind::TooFewPoints: return "Для цього методу потрібно щонайменше дві точки";
    case ErrorKind::Cancelled: return "Обчислення зупинено";
    case ErrorKind::CountTooLarge: return Substitute("Завелика кількість: допустимо не більше %s", argument);
    case ErrorKind::CountTooSmall: return Substitute("Замала кількість: потрібно щонайменше %s", argument);
    case ErrorKind::LpSignUnknown:
        return Substitute("Знак обмеження %s не розпізнано: оберіть ≤, ≥ або =", argument);
    // The empty argument selects the short text. Sent through the longer pattern, it would leave
    // all four places blank.
    case ErrorKind::SingularSystem:
        // Exactly 0, or (with the argument: what, its value, the bound, its value) 0 within rounding.
        return argument.empty()
                   ? "Система вироджена: визначник дорівнює нулю, розв'язок не єдиний або не існує"
                   : SubstituteParts("Система вироджена: визначник дорівнює нулю, розв'язок не єдиний або не існує. "
                                     "Матриця вироджена з точністю до округлення введених чисел: %s дорівнює %s, "
                                     "а це за модулем не більше, ніж %s = %s",
                                     argument);
    case ErrorKind::PointTableEmpty: return "Таблиця вузлів порожня: потрібен хоча б один вузол зі значеннями x та y";
    case ErrorKind::PointRowsUnequal:
        return SubstituteParts("Рядки таблиці різної довжини: %s — %s, а %s — %s. У кожного вузла мають бути x та y",
                               argument);
    case ErrorKind::EqualNodes:
        return SubstituteParts("Вузли x%s і x%s однакові: %s. Через дві точки з однаковим x многочлен не проходить",
                               argument);
    case ErrorKind::ParameterNegative: return Substitute("%s — потрібне число, не менше за нуль", argument);
    case ErrorKind::SecantFlat:
        return SubstituteParts("Метод січних зупинився: у точках %s і %s функція має однакове значення, тож січна "
                               "паралельна осі x і не перетинає її. Візьміть інші A і B",
                               argument);
    case ErrorKind::TangentFlat:
        return Substitute("Дотична в точці x=%s паралельна осі x: похідна там дорівнює 0, а значення функції — "
                          "ні, тож наступного наближення немає. Візьміть інші A і B",
                          argument);
    // Four parts in order: the pass, the iterate, then A and B. Swapping any two still gives a
    // readable but false sentence, as nothing checks the order.
    case ErrorKind::IterationLeftInterval:
        return SubstituteParts("Ітерація x = φ(x) вийшла за відрізок: після %s наближення x=%s лежить поза [%s; %s]. "
                               "φ не відображає [A; B] у себе; візьміть інше φ або інший відрізок",
                               argument);
    case ErrorKind::RootNotIsolated:
        return "На кінцях відрізка [A; B] функція має однаковий знак: корінь на відрізку не відокремлено";
    case ErrorKind::NewtonUnequalSpacing:
        return Substitute("Формули Ньютона потребують рівновіддалених вузлів: %s", argument);
    case ErrorKind::DerivativeUnequalSpacing:
        return Substitute("Формула похідної потребує рівновіддалених вузлів: %s", argument);
    case ErrorKind::OutOfMemory:
        return "Недостатньо пам'яті для цього обчислення: зменште розмір задачі";
    case ErrorKind::FormulaNumberTooLarge:
        return Substitute("Формулу не скомпільовано: число %s виходить за межі дійсного типу "
                          "(за модулем не більше 1.7976931348623157E308)",
                          argument);
    case ErrorKind::LineHasNul: return "У рядку є нульовий байт (символ з кодом 0)";
    case ErrorKind::ValueNotFinite:
        return Substitute("«%s» не є скінченним числом: нескінченність і NaN не допускаються", argument);
    case ErrorKind::ValueTooLarge:
        return Substitute("Число «%s» виходить за межі дійсного типу (за модулем не більше 1.7976931348623157E308)",
                          argument);
    case ErrorKind::NotANumber: return Substitute("%s не є числом", argument);
    case ErrorKind::NumberOutOfRange:
        return Substitute("%s: число виходить за межі дійсного типу (за модулем не більше 1.7976931348623157E308)",
                          argument);
    case ErrorKind::FieldNotConstant:
        return Substitute("%s: потрібне число або сталий вираз без x, y і rnd, наприклад pi/2", argument);
    // The argument is already the complete message and is returned untouched, so a "%s" or '\n'
    // within it survives. An empty argument would give an empty message.
    case ErrorKind::FieldError: return argument;
    case ErrorKind::FormulaSlip: return argument;
    case ErrorKind::SystemNotSquare:
        return Substitute("Кількість змінних має дорівнювати кількості рівнянь: %s. Змініть таблицю", argument);
    case ErrorKind::ParameterNotPositive: return SubstituteParts("%s — потрібне число, більше за нуль", argument);
    // The first part holds both the field and the rejected text, so "n «2.5»\n1\n100" reads "n
    // «2.5» — потрібне ціле число від 1 до 100".
    case ErrorKind::ParameterNotWhole:
        return SubstituteParts("%s — потрібне ціле число від %s до %s", argument);
    case ErrorKind::ParameterNotBelow:
        return SubstituteParts("%s — потрібне число, більше за нуль і менше за %s", argument);
    case ErrorKind::NotSymmetric:
        return SubstituteParts("Матриця не симетрична: %s = %s, а %s = %s. Метод квадратного кореня розв'язує лише "
                               "системи з симетричною додатно визначеною матрицею",
                               argument);
    // The second part is a Ukrainian phrase that completes the sentence: "2\nвід'ємний\n-3" gives
    // "порядку 2 від'ємний (обчислено -3)".
    case ErrorKind::NotPositiveDefinite:
        return SubstituteParts("Матриця не додатно визначена: головний мінор порядку %s %s (обчислено %s). Метод "
                               "квадратного кореня розв'язує лише системи з симетричною додатно визначеною матрицею",
                               argument);
    case ErrorKind::NotTridiagonal:
        return SubstituteParts("Матриця не тридіагональна: %s = %s, а поза головною діагоналлю і двома сусідніми "
                               "мають бути нулі. Метод прогонки розв'язує лише тридіагональні системи",
                               argument);
    case ErrorKind::SweepZeroDenominator:
        return Substitute("Прогонка зупинилася: на кроці %s знаменник прогінних коефіцієнтів дорівнює нулю. Переставте рівняння "
                          "або оберіть метод Гаусса з вибором головного елемента",
                          argument);
    case ErrorKind::TooManySteps:
        return SubstituteParts("%s дає %s на відрізку [A; B], а допустимо не більше %s: збільште крок",
                               argument);
    // Near 1E16 neighbouring 64-bit reals are 2 apart, so 1E16 + 0.5 rounds back to 1E16 and a
    // grid with step 0.5 would never advance. The parts would then be the step, 1E16 and 2.
    case ErrorKind::StepBelowResolution:
        return SubstituteParts("%s замалий для чисел біля %s: сусідні дійсні числа там відстоять на %s, тож x + крок = x "
                               "і сітки з таким кроком немає; збільште крок",
                               argument);
    case ErrorKind::FileNotWritten: return Substitute("Не вдалося записати файл %s", argument);
    case ErrorKind::ZeroDenominator: return Substitute("%s: знаменник дробу дорівнює нулю", argument);
    case ErrorKind::LpRowLength:
        return SubstituteParts("Обмеження %s має %s, а %s: у кожному обмеженні по одному коефіцієнту на змінну",
                               argument);
    case ErrorKind::PivotLimit:
        return Substitute("Симплекс-метод не дійшов до відповіді за %s: більше ітерацій не дозволено",
                          argument);
    // Leaves the switch for the fallback text below, which also serves a value that matches no
    // enumerator.
    case ErrorKind::Unknown: break;
    }
    return "Невідома помилка: обчислення перервано";
}

// Builds on what() rather than on a new ErrorText call, so wording added earlier is kept; a second
// call would append a second point. Kind and argument pass through unchanged, so a handler that
// tests kind() treats the result like the original. The new Error is returned, not thrown:
// throwing it is up to the caller.
Error ErrorAtFormulaPoint(const Error& error, const std::string& point) {
    return Error(error.kind(), error.argument(), std::string(error.what()) + ". Формула не обчислюється при " + point);
}

// Declared [[noreturn]], which lets functions such as StoreDouble end in a raising call without a
// return value.
void Raise(ErrorKind kind, const std::string& argument) { throw Error(kind, argument); }
