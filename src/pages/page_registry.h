// The registry of the pages: page number -> class name, and class name -> a factory that makes the page.
// The page modules fill it at start-up, before the window exists; the host makes its pages from it.
#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <map>
#include <string>

#include "pages/page.h"
#include "platform/ClassRegistry.h"

inline constexpr int kPageSlots = 33;  // page numbers 0 to 32

// Page number -> class name; filled by the page modules at start-up.
extern std::array<std::string, kPageSlots> PageRegistry;

// Class name -> factory: the class registry that the page modules register their pages with.
ClassRegistry<Page>& PageClasses();

// A page's earlier class name -> its name now: the settings group its inputs were kept under by earlier
// versions of the program.
std::map<QString, QString>& FormerPageNames();

// Registers a page class under its name so the host can create it from the name alone; `formerName`, if
// given, is the name earlier versions kept its inputs under.
template <typename Form>
void RegisterPageClass(const std::string& className, const char* formerName = nullptr) {
    PageClasses().Register(className, [] { return std::make_unique<Form>(); });
    if (formerName) FormerPageNames()[QString::fromLatin1(formerName)] = QString::fromStdString(className);
}

// Stores a class name at a page number: 33 or more is ignored, a negative number is a range error.
void RegisterPage(std::int32_t number, const std::string& className);
