// The prompt line of the prompt bar.
#pragma once

class String;

// Kind 1 shows and remembers the text, 4 shows it only, 5 shows the remembered text again.
void ShowPrompt(int kind, int flag, const String& text);
