/*
 * Stores the page tables; the two inside functions are built on first call, so they exist whenever
 * registration reaches them.
 */
#include "pages/page_registry.h"

#include "platform/Errors.h"

std::array<std::string, kPageSlots> PageRegistry;

ClassRegistry<Page>& PageClasses() {
    static ClassRegistry<Page> registry;
    return registry;
}

std::map<QString, QString>& FormerPageNames() {
    static std::map<QString, QString> names;
    return names;
}

void RegisterPage(std::int32_t number, const std::string& className) {
    if (number >= kPageSlots) return;
    if (number < 0) Raise(ErrorKind::RangeCheck);
    // A number registered twice keeps the later name.
    PageRegistry[number] = className;
}
