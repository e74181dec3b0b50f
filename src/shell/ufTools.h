// The page host: the registry of page classes by page number, the one hosted page, and the about box.
#pragma once

#include <QPointer>

#include <array>
#include <cstdint>
#include <string>

#include "platform/ClassRegistry.h"
#include "shell/TForm.h"

class QDialog;
class QFrame;

inline constexpr int kPageSlots = 33;  // page numbers 0 to 32

// Page number -> class name; filled by the page modules at start-up.
extern std::array<std::string, kPageSlots> PageRegistry;
// The number last asked of ShowPage (the help viewer reads it while it is being created).
extern std::int32_t CurrentPageNumber;
// The hosted page, or null.
extern QPointer<TForm> CurrentPage;
// The about box, created once at start-up.
extern QPointer<QDialog> AboutBox;

// Class name -> factory: the class registry that the page modules register their forms with.
ClassRegistry<TForm>& PageClasses();

// Registers a form class under its name so the host can create it from the name alone.
template <typename Form>
void RegisterPageClass(const std::string& className) {
    PageClasses().Register(className, [] { return std::make_unique<Form>(); });
}

// Stores a class name at a page number: 33 or more is ignored, a negative number is a range error.
void RegisterPage(std::int32_t number, const std::string& className);

// The panel pages are hosted in (the main window's Panel1).
void SetPageHost(QFrame* panel);

// Replaces the hosted page by a fresh instance of the class registered at `number`.
void ShowPage(std::int32_t number);

// Shows the about box modally and returns when it is closed.
void ShowAboutBox();
