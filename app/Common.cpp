#include "app/Common.h"

void Common::loadCommonEffect() {
    for (const SoundTemplate* record : ConfigDataTemplate<SoundTemplate>::Lis("Common")) {
        sound.preloadOne(record->Key);
    }
}
