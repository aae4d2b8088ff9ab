#pragma once
void RunDialogue1();
void RunDialogue2();
void RunDialogue3();
void RunDialogue4();
void RunDialogue5();
void DrawDialogueText(const char* text);
