#pragma once
// The dialogues that lead from each road scene to its boss scene, run by
// StageFrame on every unpaused frame once the road scene is over.
void RunDialogue1();
void RunDialogue2();
void RunDialogue3();
void RunDialogue4();
void RunDialogue5();
// The translucent box and one page's text in the dialogue face.
void DrawDialogueText(const char* text);
