#include "platform/Errors.h"

namespace {
std::string Substitute(const char* pattern, const std::string& argument) {
    std::string text(pattern);
    if (auto at = text.find("%s"); at != std::string::npos) text.replace(at, 2, argument);
    return text;
}
}  // namespace

std::string ErrorText(ErrorKind kind, const std::string& argument) {
    switch (kind) {
    case ErrorKind::FloatZeroDivide: return "Floating point division by zero";
    case ErrorKind::FloatInvalid: return "Invalid floating point operation";
    case ErrorKind::FloatOverflow: return "Floating point overflow";
    case ErrorKind::IntDivByZero: return "Division by zero";
    case ErrorKind::IntOverflow: return "Integer overflow";
    case ErrorKind::RangeCheck: return "Range check error";
    case ErrorKind::InvalidInteger: return Substitute("'%s' is not a valid integer value", argument);
    case ErrorKind::InvalidFloat: return Substitute("'%s' is not a valid floating point value", argument);
    case ErrorKind::ClassNotFound: return Substitute("Class %s not found", argument);
    case ErrorKind::PowerFailed: return " Немогу вычислить x^y ";
    case ErrorKind::FactorialFailed: return " Немогу вычислить факториал ";
    case ErrorKind::NoConvergence:
        return Substitute("Метод не збігається: розв'язок не знайдено за %s ітерацій", argument);
    case ErrorKind::MethodNotChosen: return "Оберіть метод зі списку";
    case ErrorKind::TooFewPoints: return "Для цього методу потрібно щонайменше дві точки";
    case ErrorKind::Cancelled: return "Обчислення зупинено";
    case ErrorKind::CountTooLarge: return Substitute("Завелика кількість: допустимо не більше %s", argument);
    case ErrorKind::SingularSystem:
        return "Система вироджена: визначник дорівнює нулю, розв'язок не єдиний або не існує";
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
        return Substitute("'%s' не є скінченним числом: нескінченність і NaN не допускаються", argument);
    case ErrorKind::ValueTooLarge:
        return Substitute("Число '%s' виходить за межі дійсного типу (за модулем не більше 1.7976931348623157E308)",
                          argument);
    case ErrorKind::InvalidInitialValue:
        return Substitute("Початкове значення y(A)='%s' не є числом", argument);
    }
    return "Unknown error";
}

void Raise(ErrorKind kind, const std::string& argument) { throw Error(kind, argument); }
