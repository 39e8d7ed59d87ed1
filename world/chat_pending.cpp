// Stand-in until chat lines travel and show: a sent line goes nowhere.
#include "world/engine.h"

void Engine::SendChatMessage(const std::string&) {}
