// Start-up registration of every page module, in one explicit place, before the main window exists.
#pragma once

void RegisterPageModules();
